/*
 * Raises the particle load level by level, driven by Update. StartTest opens a level, each frame
 * is folded into its average, and once its time is up either a copy is added for the next level or
 * Finish stops the effects and writes the averages. _startFlag gates Update, and _curOverdraw is
 * both the load and the key of its average.
 */
#include "effects/benchmark/ParticleOverdrawTest.h"

#include "core/VQRLog.h"
#include "effects/benchmark/BenchmarkStep.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"
#include "engine/templates/Instantiate.h"
#include "engine/widgets/EventListener.h"

void ParticleOverdrawTest::Start() {
    if (btnRestC && btnRestC->gameObject() != nullptr)
        engine::EventListener::Get(*btnRestC->gameObject())->onClick = [](engine::GameObject*) {};
}

void ParticleOverdrawTest::StartTest() {
    // FindCounter also stores what it finds in _fps, which Update then reads without searching
    // again.
    if (benchmarkstep::FindCounter(_fps) == nullptr || !testParticle) {
        VQRLog::Warning(kTypeName, "StartTest on '{0}' needs a frame-rate counter and an effect", name());
        return;
    }
    _overdraw2Fps.clear();
    _startFlag = true;
    BeginLevel();
}

void ParticleOverdrawTest::AddCopy() {
    engine::GameObject* copy = engine::Instantiate(*testParticle, transform());
    if (copy != nullptr) {
        copy->transform()->setLocalPosition(kCopyPosition);
        copy->transform()->setLocalRotation(engine::Quaternion::Euler(kCopyEuler));
        _particleList.emplace_back(copy);
    }
    // Counted even when no copy was made, so the run still reaches its limit.
    _curOverdraw += 1;
}

void ParticleOverdrawTest::BeginLevel() { benchmarkstep::BeginLevel(_overdraw2Fps, _curOverdraw, _curFrame, _curTime); }

void ParticleOverdrawTest::Update() {
    if (!_startFlag) return;
    FPSCounter* counter = _fps.get();
    // The counter or the effect may vanish during a run; the levels measured so far are still
    // written.
    if (counter == nullptr || !testParticle) return Finish();
    float& average = _overdraw2Fps[_curOverdraw];
    if (!benchmarkstep::Measure(average, _curFrame, _curTime, counter->GetFps(), engine::Time::deltaTime())) return;
    // The limit itself is measured: at 800 the test is 801 > 800, which ends the run.
    if (benchmarkstep::TooSlow(average) || _curOverdraw + 1 > static_cast<float>(_maxOverdraw)) return Finish();
    // The copy comes first because BeginLevel uses the raised _curOverdraw as its key; the other
    // order would zero the average just measured.
    AddCopy();
    BeginLevel();
}

void ParticleOverdrawTest::Finish() {
    _startFlag = false;
    for (const auto& copy : _particleList) {
        if (copy) benchmarkstep::StopSystems(*copy);
    }
    benchmarkstep::WriteResult(kResultFile, benchmarkstep::ResultJson(_overdraw2Fps));
}

engine::Component* ParticleOverdrawTest::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ParticleOverdrawTest>();
    copy->setEnabled(enabled());
    copy->overdrawLabel = overdrawLabel;
    copy->btnRestC = btnRestC;
    copy->testParticle = testParticle;
    copy->_fps = _fps;
    copy->_maxOverdraw = _maxOverdraw;
    return copy;
}

void ParticleOverdrawTest::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(overdrawLabel);
    remap.Apply(btnRestC);
    remap.Apply(testParticle);
    remap.Apply(_fps);
}
