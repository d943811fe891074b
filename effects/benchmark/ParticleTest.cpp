/*
 * Drives the benchmark in steps: StartTest arms it and opens a level, Update feeds frame readings
 * into that level's average, and Finish disarms it and writes the results. The current count is
 * both the emission rate and the map key, so BeginLevel has to follow each change of it.
 */
#include "effects/benchmark/ParticleTest.h"

#include "core/VQRLog.h"
#include "effects/benchmark/BenchmarkStep.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"

void ParticleTest::Start() {
    if (benchmarkstep::FindCounter(_fps) != nullptr && _ps) StartTest();
}

void ParticleTest::StartTest() {
    if (benchmarkstep::FindCounter(_fps) == nullptr || !_ps) {
        VQRLog::Warning(kTypeName, "StartTest on '{0}' needs a frame-rate counter and a particle system", name());
        return;
    }
    _startFlag = true;
    BeginLevel();
    _ps->Play();
}

void ParticleTest::BeginLevel() {
    benchmarkstep::BeginLevel(_particleCount2Fps, _curParticleCount, _curFrame, _curTime);
    _ps->emission.rateOverTime = engine::MinMaxCurve(static_cast<float>(_curParticleCount));
}

void ParticleTest::Update() {
    if (!_startFlag) return;
    // Whatever was measured is kept when the counter or the system goes away mid-run.
    FPSCounter* counter = _fps.get();
    if (counter == nullptr || !_ps) return Finish();
    // The lookup creates a missing entry at 0, and the reference stays valid because map nodes do
    // not move.
    float& average = _particleCount2Fps[_curParticleCount];
    if (!benchmarkstep::Measure(average, _curFrame, _curTime, counter->GetFps(), engine::Time::deltaTime())) return;
    // The limit itself is still measured: with 10000, level 9999 moves on to 10000, and 10000 + 1
    // then ends the run.
    if (benchmarkstep::TooSlow(average) || _curParticleCount + 1 > _maxParticleCount) return Finish();
    ++_curParticleCount;
    BeginLevel();
}

void ParticleTest::Finish() {
    // With the flag cleared, Update returns at once, so the results are written once per run.
    _startFlag = false;
    if (_ps) _ps->Stop();
    benchmarkstep::WriteResult(kResultFile, benchmarkstep::ResultJson(_particleCount2Fps));
}

// A copy measures on its own: it takes the settings, not the results.
engine::Component* ParticleTest::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ParticleTest>();
    copy->setEnabled(enabled());
    copy->_ps = _ps;
    copy->_fps = _fps;
    copy->_maxParticleCount = _maxParticleCount;
    return copy;
}

void ParticleTest::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(_ps);
    remap.Apply(_fps);
}
