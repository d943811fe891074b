#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/BehaviourBatch.h"
#include "engine/scene/Routine.h"

namespace engine {

using RoutineId = int;

// The base of every scripted component. The world calls the lifecycle methods in this order:
// Awake (first time the object is active), OnEnable, Start (before the first Update),
// FixedUpdate / Update / LateUpdate every frame, OnDisable, OnDestroy (always delivered).
class ScriptBehaviour : public Behaviour {
    ENGINE_COMPONENT_TYPE(ScriptBehaviour)
public:
    ScriptBehaviour();

    // Runs the routine's first step now; it is resumed by the world until it ends, is stopped, or
    // this component is destroyed or its object deactivated. Returns 0 when it cannot start.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // The frame passes call this behaviour now: started, and enabled on an active object.
    bool runsInFramePasses() const { return started_ && live_; }
    // The batch whose runs the frame passes hand this behaviour to, or null for one by one. The
    // same for the behaviour's whole life.
    virtual BehaviourBatch* batch() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // runsInFramePasses changed (Start, enable, activation, destruction).
    virtual void HandleRunStateChanged() {}

private:
    friend class World;
    void HandleAwake() override;
    void HandleActiveChanged(bool active) override;
    void HandleEnabledChanged(bool enabledNow) override;
    void HandleDestroy() override;
    void SyncEnabledState();
    void RunStart();

    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace engine
