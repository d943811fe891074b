#pragma once
#include <memory>
#include <vector>

#include "effects/components/TrajectoryParticleConfig.h"
#include "effects/model/AnimParticleController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Flies an effect from this object to a target: after the configuration's wait the effect is
// switched on, restarted and put here, then moves by a fixed step a frame towards the target
// (not clamped, so a step longer than the distance overshoots) until it is within reach, where
// it is switched off.
class TrajectoryParticle : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(TrajectoryParticle)
public:
    static constexpr float kArrivedSqrDistance = 0.1f;
    static constexpr const char* kDefaultTargetName = "target";

    engine::Ref<AnimParticleController> animParticleController;
    std::vector<std::shared_ptr<TrajectoryParticleConfig>> particles;
    std::shared_ptr<TrajectoryParticleConfig> currentParticle;
    engine::Ref<engine::GameObject> effect;
    std::shared_ptr<TrajectoryParticleConfig> effectParticleConfig;
    engine::Ref<engine::GameObject> target;

    const std::shared_ptr<TrajectoryParticleConfig>& GetParticle() const { return currentParticle; }
    void SetEffectParticleConfig(engine::GameObject* flying, std::shared_ptr<TrajectoryParticleConfig> config);

    // Without a target, the scene object named "target".
    void Start() override;
    void Update() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void Launch(TrajectoryParticleConfig& config);
    void Fly(TrajectoryParticleConfig& config);
};
