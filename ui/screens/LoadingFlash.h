#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/templates/TreeRef.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// A flash that sweeps along the bar: it waits its interval hidden, then moves right until it
// nears the reach point, and starts over from where it began.
class LoadingFlash : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LoadingFlash)
public:
    engine::Vector3 startPos_;
    float timeInterval = 1;
    engine::TreeRef<engine::ParticleSystem> particleSys;
    engine::TreeRef<engine::Transform> reachTransform;
    float moveSpeed = 500;
    float passTime = 0;
    float deltaX = 25;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("startPos_", &LoadingFlash::startPos_);
        visit("timeInterval", &LoadingFlash::timeInterval);
        visit("particleSys", &LoadingFlash::particleSys);
        visit("reachTransform", &LoadingFlash::reachTransform);
        visit("moveSpeed", &LoadingFlash::moveSpeed);
        visit("passTime", &LoadingFlash::passTime);
        visit("deltaX", &LoadingFlash::deltaX);
    }

    void Start() override;
    void Update() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
