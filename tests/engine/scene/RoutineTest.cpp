/*
 * Checks when coroutines started on a behaviour resume within a frame and what ends them early.
 * Host notes its frame callbacks and the routine steps in one journal, each tagged with the frame
 * number, so both order and timing can be compared. SetUp runs one frame and clears the journal,
 * which means routines start while the frame count is 1 and first resume in frame 2 or later.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Time.h"
#include "tests/support/WorldTest.h"

using engine::GameObject;
using engine::Routine;

namespace {

using Journal = std::vector<std::string>;

// Records its frame callbacks with the frame number, so routine steps can be placed among them.
class Host : public engine::ScriptBehaviour {
public:
    explicit Host(Journal& journal) : journal_(journal) {}
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void note(const std::string& what) { journal_.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

private:
    Journal& journal_;
};

Routine nextFrameTwice(Host& host) {
    host.note("step0");
    co_await engine::NextFrame{};
    host.note("step1");
    co_await engine::NextFrame{};
    host.note("step2");
}

Routine endOfFrame(Host& host) {
    co_await engine::WaitForEndOfFrame{};
    host.note("eof");
}

Routine afterPhysics(Host& host) {
    co_await engine::WaitForFixedUpdate{};
    host.note("physics");
}

Routine afterSeconds(Host& host, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    host.note("seconds");
}

Routine failing(Host& host) {
    host.note("before");
    co_await engine::NextFrame{};
    throw std::runtime_error("broken routine");
}

class Routines : public testsupport::WorldTest {
protected:
    void SetUp() override {
        object = GameObject::Create("host");
        host = object->AddComponent<Host>(journal);
        // This frame gets the host past its start-up calls, so the tests see only the regular
        // callbacks.
        Frames(1);
        journal.clear();
    }
    Journal only(const std::string& prefix) const {
        Journal picked;
        for (const auto& entry : journal) {
            // rfind with position 0 can match only at the start of the entry, which makes this a
            // prefix test.
            if (entry.rfind(prefix, 0) == 0) picked.push_back(entry);
        }
        return picked;
    }

    Journal journal;
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideStartAndEachFrameWaitTakesOneFrame) {
    host->StartCoroutine(nextFrameTwice(*host));
    // The first part of the body runs inside StartCoroutine, before any frame, so it carries the
    // number of the last finished frame.
    EXPECT_EQ(journal, Journal{"step0@1"});
    Frames(2);
    EXPECT_EQ(only("step"), (Journal{"step0@1", "step1@2", "step2@3"}));
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

TEST_F(Routines, FrameStepsResumeAfterUpdateAndBeforeLateUpdate) {
    host->StartCoroutine(nextFrameTwice(*host));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"FixedUpdate@2", "Update@2", "step1@2", "LateUpdate@2"}));
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    host->StartCoroutine(endOfFrame(*host));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"FixedUpdate@2", "Update@2", "LateUpdate@2", "eof@2"}));
}

TEST_F(Routines, PhysicsWaitResumesAfterTheNextFixedStep) {
    host->StartCoroutine(afterPhysics(*host));
    Frames(1, 0.01f);
    EXPECT_TRUE(only("physics").empty()) << "no fixed step happened in a 10 ms frame";
    Frames(1, 0.01f);
    // Neither 10 ms frame is enough for a fixed step alone, but together they are, so the step and
    // the resumption both fall in frame 3.
    EXPECT_EQ(only("physics"), Journal{"physics@3"});
    EXPECT_EQ(only("FixedUpdate"), Journal{"FixedUpdate@3"});
}

TEST_F(Routines, SecondsFollowScaledTime) {
    host->StartCoroutine(afterSeconds(*host, 0.09f));
    // With the default frame length, four frames stay below 0.09 seconds and the fifth passes it:
    // frames 2 to 6.
    Frames(4);
    EXPECT_TRUE(only("seconds").empty());
    Frames(1);
    EXPECT_EQ(only("seconds"), Journal{"seconds@6"});

    journal.clear();
    engine::Time::setTimeScale(2);
    host->StartCoroutine(afterSeconds(*host, 0.09f));
    // At scale 2 each frame counts double, so three frames are worth six normal ones and the wait
    // ends in frame 9 instead of frame 11.
    Frames(3);
    EXPECT_EQ(only("seconds"), Journal{"seconds@9"});
}

TEST_F(Routines, ZeroSecondsStillWaitsOneFrame) {
    host->StartCoroutine(afterSeconds(*host, 0));
    // Even an elapsed wait suspends the routine, so the code after it never runs inside
    // StartCoroutine.
    EXPECT_TRUE(only("seconds").empty());
    Frames(1);
    EXPECT_EQ(only("seconds"), Journal{"seconds@2"});
}

TEST_F(Routines, StoppingEndsRoutines) {
    const engine::RoutineId first = host->StartCoroutine(nextFrameTwice(*host));
    host->StopCoroutine(first);
    Frames(2);
    // Step0 had already run when the id came back; stopping only prevents the later steps.
    EXPECT_EQ(only("step"), Journal{"step0@1"});

    host->StartCoroutine(nextFrameTwice(*host));
    host->StartCoroutine(endOfFrame(*host));
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(only("eof"), Journal{});
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

TEST_F(Routines, DeactivatingOrDestroyingTheHostEndsRoutines) {
    host->StartCoroutine(nextFrameTwice(*host));
    object->SetActive(false);
    // Reactivation doesn't revive the routine, so step0 remains the only step.
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(only("step").size(), 1u);

    host->StartCoroutine(endOfFrame(*host));
    engine::Object::Destroy(object);
    Frames(1);
    EXPECT_TRUE(only("eof").empty());
}

TEST_F(Routines, InactiveHostRefusesToStart) {
    object->SetActive(false);
    // An id of 0 means that nothing was started. The empty journal also shows that creating the
    // Routine object doesn't run its body; only StartCoroutine does.
    EXPECT_EQ(host->StartCoroutine(nextFrameTwice(*host)), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, AFailingRoutineEndsWithoutStoppingTheFrame) {
    host->StartCoroutine(failing(*host));
    host->StartCoroutine(nextFrameTwice(*host));
    // The first routine throws when it resumes in frame 2. The other must still reach step2 in
    // frame 3, and the failed one must not stay pending.
    Frames(2);
    EXPECT_EQ(only("step").size(), 3u);
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

}  // namespace
