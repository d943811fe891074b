#pragma once
#include <map>
#include <vector>

#include "core/FPSCounter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Measures the frame rate while particle systems are added under this object, one a second
// from the first, until the average falls below 10 or the count passes its limit; the averages
// per count go to "/particle_system_count_test_res.json" in the data folder.
class ParticleSystemCountTest : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleSystemCountTest)
public:
    static constexpr const char* kResultFile = "/particle_system_count_test_res.json";
    static constexpr float kEmissionRate = 8;

    engine::Ref<FPSCounter> _fps;
    std::map<int, float> _particleCount2Fps;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleList;
    int _maxParticleSystemCount = 800;
    float _curTime = 0;
    bool _startFlag = false;
    int _curParticleCount = 0;
    int _curFrame = 0;

    // Measures from the current count on (the first system is added when there is none yet),
    // that count's average starting again at 0; needs the counter.
    void StartTest();

    void Start() override;
    void Update() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void AddSystem();
    void BeginLevel();
    void Finish();
};
