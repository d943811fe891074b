#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Time.h"

namespace engine {

class Component;
class GameObject;
class GameObjectTemplate;

// The running scene: owns every object, drives the frame and hosts the routines.
// One world exists at a time; static engine calls (Time, GameObject::Find) read the current one.
//
// Frame order of Tick: audio sources advance, Start for behaviours that have not started, fixed
// steps (FixedUpdate, then routines waiting for the physics step), the HTTP client's deliveries,
// the Java layer's messages, the scene loads and unloads that are due, Update, routines waiting
// for the next frame or for seconds, the legacy animation components and the particle systems
// (scaled time), LateUpdate, the cameras' rendering and the screenshots of that frame,
// end-of-frame routines, then objects destroyed during the frame are freed.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    void Tick(float dt);
    // Counts every frame of every world the process runs, so once-per-frame work can tell
    // frames apart even across worlds.
    static unsigned long frameSerial();
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    void SetApplicationPause(bool paused);
    // Tells every behaviour the app is quitting; the host saves settings and ends the loop.
    void Quit();
    // Destroys every root object not kept across scenes, as loading a new scene does.
    void ClearScene();

    std::vector<GameObject*> liveObjects() const;
    std::vector<GameObject*> rootObjects() const;
    int pendingRoutineCount() const;

    // Runs a lifecycle callback, turning an escaping exception into an engine error log.
    static void Invoke(ScriptBehaviour* behaviour, const std::function<void()>& callback);
    // Logs the exception being handled as a failure of the behaviour's callback.
    static void ReportFailure(ScriptBehaviour* behaviour);

private:
    friend class GameObject;
    friend class Component;
    friend class ScriptBehaviour;
    friend class GameObjectTemplate;

    struct RunningRoutine {
        RoutineId id;
        ScriptBehaviour* host;
        Routine routine;
        bool finished = false;
    };

    GameObject* AdoptObject(std::shared_ptr<GameObject> object);
    void RegisterComponent(Component* component);
    void KeepUntilFlush(std::shared_ptr<Object> object);
    void NoteDestroyed() { destroyedThisFrame_ = true; }

    RoutineId StartRoutine(ScriptBehaviour* host, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const ScriptBehaviour* host);
    void Step(RunningRoutine& running);
    void ResumeRoutines(WaitKind kind);

    void AdvanceClock(float dt);
    void RunStarts();
    void RunFixedSteps();
    void ForEachLiveBehaviour(FramePass pass);
    void RunOneByOne(FramePass pass, std::size_t begin, std::size_t end);
    void RenumberPassRuns();
    void FreeDestroyed();
    void EmptyGraveyard();

    TimeState time_;
    double fixedAccumulator_ = 0;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<ScriptBehaviour*> behaviours_;
    // behaviours_ cut into runs of one batch each (batch null: one by one), rebuilt before a pass
    // once the set of behaviours changed.
    struct PassRun {
        std::size_t begin;
        std::size_t end;
        BehaviourBatch* batch;
        std::size_t firstMember;
    };
    std::vector<PassRun> passRuns_;
    std::vector<BehaviourBatch*> batchesNumbered_;
    bool passRunsStale_ = true;
    std::ptrdiff_t unstarted_ = 0;  // behaviours in behaviours_ that have not started
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::unordered_map<RoutineId, RunningRoutine*> routinesById_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    RoutineId nextRoutineId_ = 1;
    bool destroyedThisFrame_ = false;
};

}  // namespace engine
