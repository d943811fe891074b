/*
 * Measures the frame rate while particle systems are added one per level, and starts by itself if
 * a counter is found. Update drives the run: it averages the current level, then adds a system or
 * finishes. _curParticleCount is the number of systems added and the key of the level's average.
 */
#include "effects/benchmark/ParticleSystemCountTest.h"

#include "core/VQRLog.h"
#include "effects/benchmark/BenchmarkStep.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"

void ParticleSystemCountTest::Start() {
    // Without a counter this stays silent, while a direct call of StartTest logs a warning.
    if (benchmarkstep::FindCounter(_fps) != nullptr) StartTest();
}

void ParticleSystemCountTest::StartTest() {
    if (benchmarkstep::FindCounter(_fps) == nullptr) {
        VQRLog::Warning(kTypeName, "StartTest on '{0}' needs a frame-rate counter", name());
        return;
    }
    _startFlag = true;
    // The first run begins with one system, so there is no level 0; a later run goes on with the
    // systems already added.
    if (_curParticleCount == 0) AddSystem();
    BeginLevel();
}

void ParticleSystemCountTest::AddSystem() {
    engine::GameObject* object = engine::GameObject::Create("ParticleSystem", transform());
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // The rate is set before Play, so the system starts out with it.
    system->emission.rateOverTime = engine::MinMaxCurve(kEmissionRate);
    system->Play();
    _particleList.emplace_back(system);
    ++_curParticleCount;
}

void ParticleSystemCountTest::BeginLevel() {
    benchmarkstep::BeginLevel(_particleCount2Fps, _curParticleCount, _curFrame, _curTime);
}

void ParticleSystemCountTest::Update() {
    if (!_startFlag) return;
    FPSCounter* counter = _fps.get();
    if (counter == nullptr) return Finish();
    // A reference into the map, so Measure updates the stored average in place.
    float& average = _particleCount2Fps[_curParticleCount];
    if (!benchmarkstep::Measure(average, _curFrame, _curTime, counter->GetFps(), engine::Time::deltaTime())) return;
    // An average of exactly 10 is not too slow. With a limit of 5, level 5 is still measured and
    // then 6 > 5 ends the run.
    if (benchmarkstep::TooSlow(average) || _curParticleCount + 1 > _maxParticleSystemCount) return Finish();
    AddSystem();
    BeginLevel();
}

void ParticleSystemCountTest::Finish() {
    _startFlag = false;
    for (const auto& system : _particleList) {
        // A reference may have emptied since its system was added, so it is tested first.
        if (system) system->Stop();
    }
    benchmarkstep::WriteResult(kResultFile, benchmarkstep::ResultJson(_particleCount2Fps));
}

// The systems a run adds are its own: a copy starts with none.
engine::Component* ParticleSystemCountTest::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ParticleSystemCountTest>();
    copy->setEnabled(enabled());
    copy->_fps = _fps;
    copy->_maxParticleSystemCount = _maxParticleSystemCount;
    return copy;
}

// The system list needs no remapping, because a clone does not receive it.
void ParticleSystemCountTest::RemapReferences(const engine::ObjectRemap& remap) { remap.Apply(_fps); }
