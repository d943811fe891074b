#pragma once
#include <map>

#include "core/FPSCounter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Measures the frame rate while one system's emission rate rises by one a second from 0, until
// the average falls below 10 or the rate passes its limit; the averages per rate go to
// "/particle_test_res.json" in the data folder.
class ParticleTest : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleTest)
public:
    static constexpr const char* kResultFile = "/particle_test_res.json";

    engine::Ref<engine::ParticleSystem> _ps;
    engine::Ref<FPSCounter> _fps;
    int _maxParticleCount = 10000;
    std::map<int, float> _particleCount2Fps;
    float _curTime = 0;
    bool _startFlag = false;
    int _curParticleCount = 0;
    int _curFrame = 0;

    // Measures from the current rate on, that rate's average starting again at 0; needs the
    // counter and the system.
    void StartTest();

    void Start() override;
    void Update() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void BeginLevel();
    void Finish();
};
