/*
 * Runs a small state machine over one shared configuration record: WAITING counts its time down,
 * PLAYING moves the effect, STOP does nothing. The state and the remaining time live in the
 * record, so whoever holds it can start a flight or see it end.
 */
#include "effects/components/TrajectoryParticle.h"

#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"

void TrajectoryParticle::SetEffectParticleConfig(engine::GameObject* flying,
                                                 std::shared_ptr<TrajectoryParticleConfig> config) {
    effect = flying;
    effectParticleConfig = std::move(config);
}

void TrajectoryParticle::Start() {
    if (!target) target = engine::GameObject::Find(kDefaultTargetName);
}

void TrajectoryParticle::Update() {
    if (!effectParticleConfig) return;
    TrajectoryParticleConfig& config = *effectParticleConfig;
    if (config.playState == PlayState::WAITING) {
        config.duration -= engine::Time::deltaTime();
        if (config.duration > 0) return;
        Launch(config);
    }
    // Tested again rather than in an else, so the effect takes its first step in the frame that
    // launches it.
    if (config.playState == PlayState::PLAYING) Fly(config);
}

void TrajectoryParticle::Launch(TrajectoryParticleConfig& config) {
    // Refills the wait, so the next flight needs only the WAITING state.
    config.duration = config.delayTime;
    config.playState = PlayState::PLAYING;
    if (!effect) return;
    effect->SetActive(true);
    if (auto* controller = effect->GetComponent<ParticleController>()) controller->Restart();
    effect->transform()->setPosition(transform()->position());
}

void TrajectoryParticle::Fly(TrajectoryParticleConfig& config) {
    if (!effect || !target) return;
    engine::Transform& flying = *effect->transform();
    const engine::Vector3 towards = target->transform()->position() - flying.position();
    flying.setPosition(flying.position() + towards.normalized() * config.moveSpeed);
    // Tests the distance from before this frame's step, against about 0.32 units. With moveSpeed
    // 0.4 and a distance of 1, the steps leave 0.6, then 0.2, and the third frame stops the
    // flight.
    if (towards.sqrMagnitude() >= kArrivedSqrDistance) return;
    config.playState = PlayState::STOP;
    effect->SetActive(false);
}

// The configurations are plain records: the copy gets records of its own.
engine::Component* TrajectoryParticle::CloneOnto(engine::GameObject& object) const {
    auto* copy = object.AddComponent<TrajectoryParticle>();
    copy->setEnabled(enabled());
    copy->animParticleController = animParticleController;
    for (const auto& config : particles) {
        copy->particles.push_back(config ? std::make_shared<TrajectoryParticleConfig>(*config) : nullptr);
    }
    // effectParticleConfig stays empty in the copy, whose Update is idle until
    // SetEffectParticleConfig is called.
    copy->effect = effect;
    copy->target = target;
    return copy;
}

// Writes into the configuration records themselves, which is why a copy must not share them with
// its source.
void TrajectoryParticle::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(animParticleController);
    remap.Apply(effect);
    remap.Apply(target);
    for (const auto& config : particles) {
        if (!config) continue;
        remap.Apply(config->particle);
        remap.Apply(config->particleIns);
    }
}
