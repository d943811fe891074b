/*
 * Runs a two-phase loop on the particle object: passTime counts the hidden wait, then each frame
 * moves the object right until the reach point is near. Start must record the starting position
 * first, since every sweep ends by returning there.
 */
#include "ui/screens/LoadingFlash.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "ui/screens/ScreenFields.h"

void LoadingFlash::Start() {
    if (engine::ParticleSystem* flash = particleSys.Get(*this)) startPos_ = flash->transform()->localPosition();
}

void LoadingFlash::Update() {
    engine::ParticleSystem* flash = particleSys.Get(*this);
    if (flash == nullptr) return;
    engine::GameObject* object = flash->gameObject();
    const float dt = engine::Time::deltaTime();
    if (passTime < timeInterval) {
        passTime += dt;
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    engine::Transform* reach = reachTransform.Get(*this);
    engine::Vector3 position = flash->transform()->localPosition();
    // With the reach point at x 300 and deltaX 25, the sweep ends once x is 275 or more. Without a
    // reach point it ends at once.
    if (reach != nullptr && position.x < reach->localPosition().x - deltaX) {
        position.x += moveSpeed * dt;
        flash->transform()->setLocalPosition(position);
        return;
    }
    flash->transform()->setLocalPosition(startPos_);
    object->SetActive(false);
    passTime = 0;
}

engine::Component* LoadingFlash::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
