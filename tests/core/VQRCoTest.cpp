/*
 * Checks the waits of VQRCo, which run an action after some time, a number of frames, the end of a
 * frame or a physics step, with a VQRScheduler component in the world. Actions write their label
 * and frame number to a journal, so one comparison covers both order and timing. A name stands for
 * at most one pending wait, while unnamed waits are independent of each other.
 */
#include <string>
#include <vector>

#include "core/VQRCo.h"
#include "core/VQRScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/WorldTest.h"

namespace {

using Journal = std::vector<std::string>;

class NamedWaits : public testsupport::WorldTest {
protected:
    void SetUp() override {
        // The pending names are shared by the whole process, so they are cleared before and after
        // each test.
        VQRCo::Reset();
        scheduler = engine::GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
    }
    void TearDown() override { VQRCo::Reset(); }

    VQRCo::Action note(const std::string& what) {
        // The frame number is read when the action runs, not when it is made.
        return [this, what] { journal.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
    }

    Journal journal;
    VQRScheduler* scheduler = nullptr;
};

TEST_F(NamedWaits, SameNameReplacesThePendingWait) {
    VQRCo::WaitForTime(0.05f, note("first"), "timer");
    VQRCo::WaitForTime(0.05f, note("second"), "timer");
    Frames(10);
    EXPECT_EQ(journal, Journal{"second@3"});
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("timer"));
}

TEST_F(NamedWaits, UnnamedWaitsBothRun) {
    VQRCo::WaitForFrame(1, note("a"));
    VQRCo::WaitForFrame(1, note("b"));
    // An empty name counts as no name.
    VQRCo::WaitForTime(0.01f, note("c"), "");
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a@1", "b@1", "c@1"}));
}

TEST_F(NamedWaits, ZeroFramesRunsAtOnceAndLeavesNoEntry) {
    VQRCo::WaitForFrame(0, note("now"), "instant");
    // The action has already run inside the call, with the frame count still at 0. A negative
    // count behaves the same way.
    EXPECT_EQ(journal, Journal{"now@0"});
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("instant"));
    VQRCo::WaitForFrame(-3, note("negative"), "instant");
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(NamedWaits, FrameWaitRunsTheGivenNumberOfFramesLater) {
    Frames(1);
    // Registered on frame 1, so two frames later is frame 3.
    VQRCo::WaitForFrame(2, note("two"), "frames");
    EXPECT_TRUE(VQRCo::IsWaitCoroutine("frames"));
    Frames(1);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, Journal{"two@3"});
}

TEST_F(NamedWaits, ActionMayReregisterItsOwnName) {
    bool pendingInsideAction = true;
    VQRCo::WaitForFrame(1, [&] {
        // The name is already released when the action starts. Releasing it afterwards would erase
        // the wait that the action registers under the same name.
        pendingInsideAction = VQRCo::IsWaitCoroutine("again");
        note("first")();
        VQRCo::WaitForFrame(1, note("second"), "again");
    }, "again");
    Frames(1);
    EXPECT_FALSE(pendingInsideAction);
    EXPECT_TRUE(VQRCo::IsWaitCoroutine("again"));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"first@1", "second@2"}));
}

TEST_F(NamedWaits, ZeroFrameReregistrationInsideActionStaysPending) {
    // Here the outer action runs during the outer call itself, which must not clear the name once
    // the inner wait has taken it.
    VQRCo::WaitForFrame(0, [&] { VQRCo::WaitForFrame(1, note("later"), "chain"); }, "chain");
    EXPECT_TRUE(VQRCo::IsWaitCoroutine("chain"));
    Frames(1);
    EXPECT_EQ(journal, Journal{"later@1"});
}

TEST_F(NamedWaits, EndOfFrameAndPhysicsWaits) {
    VQRCo::WaitForEndOfFrame(note("eof"), "e");
    VQRCo::WaitForFixedUpdate(note("physics"), "p");
    Frames(1);
    // Physics comes first although it was registered second: the phases of the frame decide the
    // order.
    EXPECT_EQ(journal, (Journal{"physics@1", "eof@1"}));
}

TEST_F(NamedWaits, StopWaitCancelsOnlyThatName) {
    VQRCo::WaitForTime(0.01f, note("stopped"), "x");
    VQRCo::WaitForTime(0.01f, note("kept"), "y");
    VQRCo::StopWait("x");
    VQRCo::StopWait("unknown");
    // Unknown and empty names are accepted and stop nothing.
    VQRCo::StopWait("");
    Frames(2);
    EXPECT_EQ(journal, Journal{"kept@1"});
}

TEST_F(NamedWaits, NothingRunsAfterReset) {
    VQRCo::WaitForFrame(1, note("named"), "n");
    VQRCo::WaitForFrame(1, note("unnamed"));
    VQRCo::WaitForEndOfFrame(note("eof"));
    scheduler->Reset();
    VQRCo::Reset();
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("n"));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Also covers the two waits without a name, which IsWaitCoroutine cannot see.
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

TEST_F(NamedWaits, WithoutASchedulerWaitsAreDropped) {
    engine::Object::Destroy(scheduler->gameObject());
    // Even a wait of zero frames, which otherwise runs at once, is dropped when there is no
    // scheduler.
    VQRCo::WaitForFrame(0, note("dropped"), "d");
    VQRCo::WaitForTime(0, note("dropped"), "d");
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("d"));
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(NamedWaits, InactiveSchedulerLeavesNoPendingName) {
    scheduler->gameObject()->SetActive(false);
    VQRCo::WaitForFrame(1, note("refused"), "r");
    // The inactive object refuses the wait, and a name left behind would look pending with nothing
    // to clear it.
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("r"));
}

TEST_F(NamedWaits, NullActionStillClearsItsName) {
    VQRCo::WaitForFrame(1, nullptr, "empty");
    Frames(1);
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("empty"));
}

}  // namespace
