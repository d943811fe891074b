/*
 * Runs the clock and particle count of each system. Play, Pause, Stop and Clear go through
 * ForTree, which applies a step to this system or to the whole tree of its object. AdvanceAll
 * walks the live list that the constructor and destructor maintain, and moves on the systems whose
 * objects are active and not templates. StopSelf is the common end for an explicit stop, a
 * finished run and a deactivated object.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"

namespace engine {

ParticleSystem::ParticleSystem() { LiveList<ParticleSystem>::Add(this); }

ParticleSystem::~ParticleSystem() { LiveList<ParticleSystem>::RemoveUnordered(this); }

namespace {

// The object's systems, then its subtree depth first, switched-off objects included; it walks
// the tree in place, so restarting an effect allocates nothing.
template <class Step>
void visitTree(const GameObject& object, Step& step) {
    // A destroyed object cuts off its whole subtree, not just its own components.
    if (object.IsDestroyed()) return;
    for (const auto& component : object.components()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get()); system && !system->IsDestroyed()) step(*system);
    }
    const Transform* node = object.transform();
    for (int i = 0; i < node->childCount(); ++i) visitTree(*node->GetChild(i)->gameObject(), step);
}

}  // namespace

template <class Step>
void ParticleSystem::ForTree(bool withChildren, Step step) {
    if (!withChildren || gameObject() == nullptr) {
        step(*this);
        return;
    }
    // The walk starts at the object, so other systems on the same object are reached as well.
    visitTree(*gameObject(), step);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) {
        // Only a stopped system rewinds; a paused one keeps its time.
        if (system.state_ == State::Stopped) system.time_ = 0;
        system.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system.state_ = State::Paused; });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    state_ = State::Stopped;
    time_ = 0;
    // The countdown for particles left behind: a constant lifetime of 5 keeps them for 5 seconds
    // at simulation speed 1.
    lingerLeft_ = main.startLifetime.MaxValue();
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particleCount_ = 0;
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system.particleCount_ = 0; });
}

void ParticleSystem::Emit(int count) {
    if (count > 0) particleCount_ = std::min(main.maxParticles, particleCount_ + count);
}

void ParticleSystem::Advance(float dt) {
    // A negative speed counts as 0, so time never runs backwards through it.
    const float step = dt * std::max(main.simulationSpeed, 0.0f);
    if (state_ == State::Stopped) {
        if (particleCount_ == 0) return;
        lingerLeft_ -= step;
        if (lingerLeft_ <= 0) particleCount_ = 0;
        return;
    }
    if (state_ != State::Playing) return;
    time_ += step;
    if (time_ < main.duration) return;
    if (main.loop && main.duration > 0) {
        // Keeps the overshoot: with a duration of 5, a time of 5.25 becomes 0.25. The check for a
        // positive duration keeps fmod from dividing by zero.
        time_ = std::fmod(time_, main.duration);
    } else {
        StopSelf(ParticleSystemStopBehavior::StopEmitting);
    }
}

void ParticleSystem::AdvanceAll(float dt) {
    // Advance neither creates nor destroys systems, so the list holds still during the loop.
    for (ParticleSystem* system : LiveList<ParticleSystem>::Items()) {
        const GameObject* object = system->gameObject();
        if (!system->IsDestroyed() && object != nullptr && object->activeInHierarchy() && !object->isTemplate())
            system->Advance(dt);
    }
}

// A system plays when its object comes on and goes quiet, emptied, when it goes off.
void ParticleSystem::HandleActiveChanged(bool active) {
    if (gameObject()->isTemplate()) return;
    if (!active) {
        StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    } else if (main.playOnAwake) {
        // Starts this system alone, so one below it with playOnAwake off is not started by its
        // parent.
        Play(false);
    }
}

// Copies the settings only; state, time and particle count are left out.
Component* ParticleSystem::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ParticleSystem>();
    copy->main = main;
    copy->shape = shape;
    copy->emission = emission;
    copy->customData = customData;
    return copy;
}

}  // namespace engine
