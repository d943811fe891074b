/*
 * Connects three button colliders to the benchmarks when the controller starts. Start hands each
 * button and its action to OnClick, which stores a handler on the button's object. Two of the
 * actions go through startCopy, so the referenced benchmark objects serve as templates and keep
 * their own state.
 */
#include "effects/benchmark/ParticleTestController.h"

#include "engine/scene/ObjectRemap.h"
#include "engine/templates/Instantiate.h"
#include "engine/widgets/EventListener.h"

namespace {

// A copy of the benchmark's object; the copy's benchmark takes the counter.
template <class Benchmark>
void startCopy(const engine::Ref<Benchmark>& benchmark, const engine::Ref<FPSCounter>& counter) {
    if (!benchmark || benchmark->gameObject() == nullptr) return;
    engine::GameObject* copy = engine::Instantiate(*benchmark->gameObject());
    if (copy == nullptr) return;
    // The counter is assigned once Instantiate has returned, replacing the reference the copy took
    // over from its template.
    if (auto* measuring = copy->GetComponent<Benchmark>()) measuring->_fps = counter;
}

}  // namespace

void ParticleTestController::Start() {
    OnClick(_btnParticleCount, &ParticleTestController::TestParticleCount);
    OnClick(_btnParticleSystemCount, &ParticleTestController::TestParticleSystemCount);
    OnClick(_btnOverdrawCount, &ParticleTestController::TestOverdraw);
}

// The buttons may outlive the controller: a click after it is gone does nothing.
void ParticleTestController::OnClick(const engine::Ref<engine::BoxCollider>& button,
                                     void (ParticleTestController::*action)()) {
    // A button that is not set is skipped, and the other buttons still get their handlers.
    if (!button || button->gameObject() == nullptr) return;
    engine::Ref<ParticleTestController> self(this);
    // The handler holds a reference instead of this, and tests it at the time of the click.
    engine::EventListener::Get(*button->gameObject())->onClick = [self, action](engine::GameObject*) {
        if (self) (self.get()->*action)();
    };
}

void ParticleTestController::TestParticleCount() { startCopy(_particleTest, _fps); }

void ParticleTestController::TestParticleSystemCount() { startCopy(_particleSystemTest, _fps); }

void ParticleTestController::TestOverdraw() {
    // No copy is made here, so repeated clicks reach the same benchmark object.
    if (_overdrawTest) _overdrawTest->StartTest();
}

engine::Component* ParticleTestController::CloneOnto(engine::GameObject& target) const {
    // A new reference field has to be added both here and in RemapReferences, as the present seven
    // are.
    auto* copy = target.AddComponent<ParticleTestController>();
    copy->setEnabled(enabled());
    copy->_btnParticleCount = _btnParticleCount;
    copy->_btnParticleSystemCount = _btnParticleSystemCount;
    copy->_btnOverdrawCount = _btnOverdrawCount;
    copy->_particleTest = _particleTest;
    copy->_particleSystemTest = _particleSystemTest;
    copy->_overdrawTest = _overdrawTest;
    copy->_fps = _fps;
    return copy;
}

void ParticleTestController::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(_btnParticleCount);
    remap.Apply(_btnParticleSystemCount);
    remap.Apply(_btnOverdrawCount);
    remap.Apply(_particleTest);
    remap.Apply(_particleSystemTest);
    remap.Apply(_overdrawTest);
    remap.Apply(_fps);
}
