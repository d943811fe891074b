#include "engine/scene/World.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/http/HttpClient.h"
#include "engine/images/ScreenCapture.h"
#include "engine/input/Input.h"
#include "engine/java/JavaMessages.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Debug.h"
#include "engine/threads/MainThread.h"

namespace engine {
namespace {
World* current = nullptr;
unsigned long frames = 0;
}  // namespace

World::World() {
    if (current != nullptr) throw std::logic_error("only one world may exist at a time");
    current = this;
    MainThread::MarkCurrent();
    // A new world simulates again, whatever the last one switched off.
    Physics::autoSimulation = true;
    Physics2D::autoSimulation = true;
    http::HttpClient::RestartIfUsed();
    SceneManager::ResetForWorld();
}

World::~World() {
    // The batches forget their members before the members go.
    for (BehaviourBatch* batch : batchesNumbered_) batch->Renumber({});
    PhysicsContacts::Clear();
    routinesById_.clear();
    routines_.clear();
    EmptyGraveyard();
    objects_.clear();
    EmptyGraveyard();
    current = nullptr;
}

// Freeing an object can free a template, which hands its own objects to the graveyard: those
// wait for the next round instead of joining a vector that is being cleared.
void World::EmptyGraveyard() {
    while (!graveyard_.empty()) {
        std::vector<std::shared_ptr<Object>> dying = std::move(graveyard_);
        graveyard_.clear();
        dying.clear();
    }
}

World* World::Current() { return current; }

void World::Invoke(ScriptBehaviour* behaviour, const std::function<void()>& callback) {
    try {
        callback();
    } catch (...) {
        ReportFailure(behaviour);
    }
}

// Called inside a catch block: logs the exception being handled.
void World::ReportFailure(ScriptBehaviour* behaviour) {
    try {
        throw;
    } catch (const std::exception& failure) {
        Debug::LogException(failure, "in a callback of '" + behaviour->name() + "'");
    } catch (...) {
        Debug::LogError("unknown exception in a callback of '" + behaviour->name() + "'");
    }
}

unsigned long World::frameSerial() { return frames; }

void World::Tick(float dt) {
    ++frames;
    AdvanceClock(dt);
    // Sound runs in real time; the framework applies the time scale through pitch.
    AudioSource::AdvanceAll(time_.unscaledDeltaTime);
    RunStarts();
    RunFixedSteps();
    http::HttpClient::PumpIfUsed();
    java::JavaMessages::Deliver();
    SceneManager::ProcessFrame();
    ForEachLiveBehaviour(FramePass::Update);
    ResumeRoutines(WaitKind::NextFrame);
    Animation::AdvanceAll(time_.deltaTime);
    ParticleSystem::AdvanceAll(time_.deltaTime);
    ForEachLiveBehaviour(FramePass::LateUpdate);
    RenderPipeline::RenderFrame();
    ScreenCapture::EndFrame();
    ResumeRoutines(WaitKind::EndOfFrame);
    Input::EndFrame();
    FreeDestroyed();
}

void World::AdvanceClock(float dt) {
    if (dt < 0) dt = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    // The first frame has nothing to ease from; later ones move a fifth of the way each frame.
    constexpr float kEase = 0.2f;
    time_.smoothDeltaTime = time_.frameCount == 1 ? time_.deltaTime
                                                  : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * kEase;
}

// Skipped once everything has started, so a frame does not visit every behaviour for it.
void World::RunStarts() {
    if (unstarted_ == 0) return;
    // Indexed on purpose: a Start may create objects whose behaviours start in the same pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        ScriptBehaviour* behaviour = behaviours_[i];
        if (!behaviour->started_ && behaviour->awoken_ && behaviour->isActiveAndEnabled()) {
            --unstarted_;
            behaviour->RunStart();
        }
    }
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachLiveBehaviour(FramePass::FixedUpdate);
        PhysicsContacts::Step();
        ResumeRoutines(WaitKind::FixedUpdate);
        time_.inFixedStep = false;
    }
}

// The live flag follows every change of the enabled and active state, so the pass does not walk
// each object's parents again. Behaviours added during the pass wait for the next frame: the runs
// were cut before it began.
void World::ForEachLiveBehaviour(FramePass pass) {
    if (passRunsStale_) RenumberPassRuns();
    for (const PassRun& run : passRuns_) {
        if (run.batch == nullptr) {
            RunOneByOne(pass, run.begin, run.end);
            continue;
        }
        try {
            run.batch->Run(pass, run.firstMember, run.end - run.begin);
        } catch (...) {
            ReportFailure(behaviours_[run.begin]);
        }
    }
}

void World::RunOneByOne(FramePass pass, std::size_t begin, std::size_t end) {
    static constexpr void (ScriptBehaviour::*kCallbacks[])() = {
        &ScriptBehaviour::FixedUpdate, &ScriptBehaviour::Update, &ScriptBehaviour::LateUpdate};
    const auto callback = kCallbacks[static_cast<int>(pass)];
    for (std::size_t i = begin; i < end; ++i) {
        ScriptBehaviour* behaviour = behaviours_[i];
        if (!behaviour->runsInFramePasses()) continue;
        try {
            (behaviour->*callback)();
        } catch (...) {
            ReportFailure(behaviour);
        }
    }
}

// Each batch learns its members in frame order; one that lost all of them learns that too.
void World::RenumberPassRuns() {
    passRunsStale_ = false;
    passRuns_.clear();
    std::vector<std::pair<BehaviourBatch*, std::vector<ScriptBehaviour*>>> members;
    for (BehaviourBatch* batch : batchesNumbered_) members.push_back({batch, {}});
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        BehaviourBatch* batch = behaviours_[i]->batch();
        if (!passRuns_.empty() && passRuns_.back().batch == batch) {
            passRuns_.back().end = i + 1;
        } else {
            passRuns_.push_back({i, i + 1, batch, 0});
        }
        if (batch == nullptr) continue;
        auto own = std::find_if(members.begin(), members.end(), [batch](const auto& entry) { return entry.first == batch; });
        if (own == members.end()) own = members.insert(members.end(), {batch, {}});
        if (passRuns_.back().begin == i) passRuns_.back().firstMember = own->second.size();
        own->second.push_back(behaviours_[i]);
    }
    batchesNumbered_.clear();
    for (const auto& [batch, list] : members) {
        batch->Renumber(list);
        if (!list.empty()) batchesNumbered_.push_back(batch);
    }
}

void World::SetApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        ScriptBehaviour* behaviour = behaviours_[i];
        if (behaviour->isActiveAndEnabled()) Invoke(behaviour, [&] { behaviour->OnApplicationPause(paused); });
    }
}

void World::Quit() {
    // Requests still running end now, unreported: their callbacks would run after the scripts quit.
    http::HttpClient::ShutdownIfUsed();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        ScriptBehaviour* behaviour = behaviours_[i];
        if (!behaviour->IsDestroyed()) Invoke(behaviour, [&] { behaviour->OnApplicationQuit(); });
    }
}

void World::ClearScene() {
    for (GameObject* root : rootObjects()) {
        if (!root->keptAcrossScenes()) Object::Destroy(root);
    }
}

std::vector<GameObject*> World::liveObjects() const {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->IsDestroyed()) live.push_back(object.get());
    }
    return live;
}

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* object : liveObjects()) {
        if (object->transform()->parent() == nullptr) roots.push_back(object);
    }
    return roots;
}

int World::pendingRoutineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const auto& running) { return !running->finished; }));
}

GameObject* World::AdoptObject(std::shared_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

void World::RegisterComponent(Component* component) {
    if (auto* behaviour = dynamic_cast<ScriptBehaviour*>(component)) {
        behaviours_.push_back(behaviour);
        passRunsStale_ = true;
        ++unstarted_;
    }
}

void World::KeepUntilFlush(std::shared_ptr<Object> object) {
    graveyard_.push_back(std::move(object));
    destroyedThisFrame_ = true;
}

RoutineId World::StartRoutine(ScriptBehaviour* host, Routine routine) {
    if (!routine.valid()) return 0;
    const RoutineId id = nextRoutineId_++;
    routines_.push_back(std::make_unique<RunningRoutine>(RunningRoutine{id, host, std::move(routine)}));
    // The vector may grow while this routine runs; hold the element, not the slot.
    RunningRoutine* running = routines_.back().get();
    routinesById_.emplace(id, running);
    Step(*running);
    return id;
}

void World::StopRoutine(RoutineId id) {
    const auto found = routinesById_.find(id);
    if (found != routinesById_.end()) found->second->finished = true;
}

void World::StopRoutinesOf(const ScriptBehaviour* host) {
    for (auto& running : routines_) {
        if (running->host == host) running->finished = true;
    }
}

void World::Step(RunningRoutine& running) {
    try {
        running.routine.Resume();
    } catch (const std::exception& failure) {
        Debug::LogException(failure, "in a routine of '" + running.host->name() + "'");
        running.finished = true;
    } catch (...) {
        Debug::LogError("unknown exception in a routine of '" + running.host->name() + "'");
        running.finished = true;
    }
    if (running.routine.done()) running.finished = true;
}

void World::ResumeRoutines(WaitKind kind) {
    // Only routines already waiting when the pass begins: one that waits again waits for the next.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& running = *routines_[i];
        if (running.finished) continue;
        const WaitState& wait = running.routine.wait();
        const bool frameWait = kind == WaitKind::NextFrame && wait.kind == WaitKind::Seconds;
        if (wait.kind != kind && !frameWait) continue;
        if (time_.frameCount < wait.notBeforeFrame) continue;
        if (wait.kind == WaitKind::Seconds && time_.time < wait.untilTime) continue;
        Step(running);
    }
}

void World::FreeDestroyed() {
    std::erase_if(routines_, [this](const auto& running) {
        if (running->finished) routinesById_.erase(running->id);
        return running->finished;
    });
    if (!destroyedThisFrame_) return;
    destroyedThisFrame_ = false;
    if (std::erase_if(behaviours_, [](const ScriptBehaviour* behaviour) { return behaviour->IsDestroyed(); }) > 0) {
        passRunsStale_ = true;
        unstarted_ = std::count_if(behaviours_.begin(), behaviours_.end(),
                                   [](const ScriptBehaviour* behaviour) { return !behaviour->started_; });
    }
    for (auto& object : objects_) object->PurgeDestroyedComponents();
    std::erase_if(objects_, [](const auto& object) { return object->IsDestroyed(); });
    EmptyGraveyard();
}

}  // namespace engine
