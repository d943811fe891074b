/*
 * Shifts the loading screen's layers sideways as the device tilts. Each Update reads the tilt,
 * works out a target x for the background and the figure, and moves both part of the way there.
 * Pendants copy the background's step, and the position accessors read and write the same local
 * positions that Update moves.
 */
#include "ui/screens/LoadingAnimation.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/screens/ScreenFields.h"

namespace {

void moveX(engine::GameObject& object, float by) {
    engine::Vector3 position = object.transform()->localPosition();
    position.x += by;
    object.transform()->setLocalPosition(position);
}

}  // namespace

// Without a background this returns the zero vector, which looks the same as a background resting
// at the origin.
engine::Vector3 LoadingAnimation::BackPosition() const {
    engine::GameObject* back = BackGround.Get(*this);
    return back != nullptr ? back->transform()->localPosition() : engine::Vector3{};
}

void LoadingAnimation::SetBackPosition(const engine::Vector3& position) {
    if (engine::GameObject* back = BackGround.Get(*this)) back->transform()->setLocalPosition(position);
}

engine::Vector3 LoadingAnimation::ManPosition() const {
    engine::GameObject* man = LoadingMan.Get(*this);
    return man != nullptr ? man->transform()->localPosition() : engine::Vector3{};
}

void LoadingAnimation::SetManPosition(const engine::Vector3& position) {
    if (engine::GameObject* man = LoadingMan.Get(*this)) man->transform()->setLocalPosition(position);
}

void LoadingAnimation::AddPendant(engine::GameObject* obj) {
    if (obj != nullptr) Pendants.emplace_back(obj);
}

void LoadingAnimation::Update() {
    engine::GameObject* back = BackGround.Get(*this);
    engine::GameObject* man = LoadingMan.Get(*this);
    if (back == nullptr || man == nullptr) return;
    const double tilt = std::clamp(static_cast<double>(engine::Input::acceleration().x), -kMaxTilt, kMaxTilt);
    // With a tilt of exactly zero the layers stay where they are and do not drift back to the
    // centre.
    if (tilt == 0) return;
    const auto a = static_cast<float>(tilt);
    _finalBackPosition = {a * kBackReach, 0, 0};
    _finalManPosition = {a * kManReach, 0, 0};
    // Covers a tenth of the remaining distance on each call. At a tilt of 0.2 the target is 51.2,
    // so from 0 the first step is 5.12 and the next 4.608.
    const float backStep = (a * kBackReach - back->transform()->localPosition().x) / kEase;
    moveX(*back, backStep);
    moveX(*man, (a * kManReach - man->transform()->localPosition().x) / kEase);
    // Pendants take the background's step and not a target, so they keep their distance from it.
    for (const auto& pendant : Pendants) {
        if (engine::GameObject* object = pendant.Get(*this)) moveX(*object, backStep);
    }
}

engine::Component* LoadingAnimation::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
