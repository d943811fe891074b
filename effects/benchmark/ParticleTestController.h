#pragma once
#include "core/FPSCounter.h"
#include "effects/benchmark/ParticleOverdrawTest.h"
#include "effects/benchmark/ParticleSystemCountTest.h"
#include "effects/benchmark/ParticleTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// The benchmark scene's three buttons: a fresh copy of the emission or the system-count
// benchmark, given this controller's counter, or the overdraw benchmark started in place.
class ParticleTestController : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleTestController)
public:
    engine::Ref<engine::BoxCollider> _btnParticleCount;
    engine::Ref<engine::BoxCollider> _btnParticleSystemCount;
    engine::Ref<engine::BoxCollider> _btnOverdrawCount;
    engine::Ref<ParticleTest> _particleTest;
    engine::Ref<ParticleSystemCountTest> _particleSystemTest;
    engine::Ref<ParticleOverdrawTest> _overdrawTest;
    engine::Ref<FPSCounter> _fps;

    void TestParticleCount();
    void TestParticleSystemCount();
    void TestOverdraw();

    void Start() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void OnClick(const engine::Ref<engine::BoxCollider>& button, void (ParticleTestController::*action)());
};
