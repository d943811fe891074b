/*
 * Turns activation, enabling and destruction events into the script lifecycle methods and passes
 * coroutines to the current world. awoken_ holds back OnEnable until Awake has been requested,
 * live_ records what was last delivered so that OnEnable and OnDisable alternate, and started_ is
 * set by RunStart.
 */
#include "engine/scene/ScriptBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Debug.h"

namespace engine {

ScriptBehaviour::ScriptBehaviour() = default;

RoutineId ScriptBehaviour::StartCoroutine(Routine routine) {
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Routine not started: its host '" + name() + "' is inactive or destroyed");
        return 0;
    }
    if (gameObject()->isTemplate()) {
        Debug::LogWarning("Routine not started: its host '" + name() + "' belongs to a template");
        return 0;
    }
    return World::Current()->StartRoutine(this, std::move(routine));
}

void ScriptBehaviour::StopCoroutine(RoutineId id) {
    if (World* world = World::Current()) world->StopRoutine(id);
}

void ScriptBehaviour::StopAllCoroutines() {
    if (World* world = World::Current()) world->StopRoutinesOf(this);
}

void ScriptBehaviour::HandleAwake() {
    if (awoken_) return;
    // Set before Awake runs, so an activation change made inside Awake does not deliver it twice.
    awoken_ = true;
    World::Invoke(this, [this] { Awake(); });
}

void ScriptBehaviour::HandleActiveChanged(bool active) {
    if (active) HandleAwake();
    if (!active) StopAllCoroutines();
    SyncEnabledState();
}

void ScriptBehaviour::HandleEnabledChanged(bool) {
    if (awoken_) SyncEnabledState();
}

// Delivers OnEnable or OnDisable when the effective state differs from what was last delivered.
void ScriptBehaviour::SyncEnabledState() {
    const bool shouldBeLive = awoken_ && isActiveAndEnabled();
    if (shouldBeLive == live_) return;
    // Updated before the callback: a script that disables itself inside OnEnable then gets a
    // nested OnDisable, not a second OnEnable.
    live_ = shouldBeLive;
    if (started_) HandleRunStateChanged();
    if (live_) {
        World::Invoke(this, [this] { OnEnable(); });
    } else {
        World::Invoke(this, [this] { OnDisable(); });
    }
}

void ScriptBehaviour::HandleDestroy() {
    if (live_) {
        live_ = false;
        if (started_) HandleRunStateChanged();
        World::Invoke(this, [this] { OnDisable(); });
    }
    StopAllCoroutines();
    // Not tied to awoken_, so a behaviour that was never active still receives OnDestroy.
    World::Invoke(this, [this] { OnDestroy(); });
}

void ScriptBehaviour::RunStart() {
    started_ = true;
    if (live_) HandleRunStateChanged();
    World::Invoke(this, [this] { Start(); });
}

}  // namespace engine
