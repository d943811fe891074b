#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/templates/TreeRef.h"

// The loading screen's parallax: the device's sideways tilt draws the background and the
// loading figure (and the pendants, with the background) toward offsets of their own.
class LoadingAnimation : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LoadingAnimation)
public:
    static constexpr double kMaxTilt = 0.2;
    static constexpr float kBackReach = 256;
    static constexpr float kManReach = 128;
    static constexpr float kEase = 10;

    engine::TreeRef<engine::GameObject> BackGround;
    engine::TreeRef<engine::GameObject> LoadingMan;
    std::vector<engine::TreeRef<engine::GameObject>> Pendants;
    engine::Vector3 _finalBackPosition;
    engine::Vector3 _finalManPosition;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("BackGround", &LoadingAnimation::BackGround);
        visit("LoadingMan", &LoadingAnimation::LoadingMan);
        visit("Pendants", &LoadingAnimation::Pendants);
    }

    engine::Vector3 BackPosition() const;
    void SetBackPosition(const engine::Vector3& position);
    engine::Vector3 ManPosition() const;
    void SetManPosition(const engine::Vector3& position);
    // Null is ignored.
    void AddPendant(engine::GameObject* obj);

    void Update() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
