/*
 * Runs Lua chunks that register, stop and query VQRCo waits, then steps frames and checks which
 * callbacks ran. The order matters: RunClean registers the waits, Frames lets them come due, and
 * only then are the results read from Lua globals. The C++ call VQRCo::IsWaitCoroutine is asked
 * about the same names the scripts used, so a name left behind by a finished or dropped wait shows
 * up there.
 */
#include <string>
#include <vector>

#include "core/VQRCo.h"
#include "tests/support/CoreExportsFixture.h"

namespace {

using luatest::Contains;

class VQRCoExportTest : public coretest::CoreExportsTest {
protected:
    // These are globals because a test may call RunClean several times, and locals of one chunk
    // are out of reach in the next.
    void SetUp() override { RunClean("log = {}; function note(text) log[#log + 1] = text end"); }

    std::vector<std::string> Log() { return Global<std::vector<std::string>>("log").value_or(std::vector<std::string>{}); }
};

TEST_F(VQRCoExportTest, ASecondWaitUnderTheSameNameReplacesTheFirst) {
    // The three delays are equal, so only the names decide: "second" takes the place of "first",
    // while the nil name neither replaces a wait nor is replaced.
    RunClean(R"(
        VQRCo.WaitForTime(0.1, function() note("first") end, "same")
        VQRCo.WaitForTime(0.1, function() note("second") end, "same")
        VQRCo.WaitForTime(0.1, function() note("unnamed") end, nil)
        pending = VQRCo.IsWaitCoroutine("same")
    )");
    EXPECT_EQ(Global<bool>("pending"), true);
    Frames(10);
    EXPECT_EQ(Log(), (std::vector<std::string>{"second", "unnamed"}));
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("same"));
}

TEST_F(VQRCoExportTest, ZeroFramesRunsInsideTheCallAndLeavesNoName) {
    // A count of 0 needs no Frames call: #log is already 1 on the line after the registration. The
    // name is not pending even while the function runs.
    RunClean(R"(
        VQRCo.WaitForFrame(0, function()
            note("ran")
            pendingInside = VQRCo.IsWaitCoroutine("now")
        end, "now")
        ranBeforeReturn = #log == 1
        pendingAfter = VQRCo.IsWaitCoroutine("now")
    )");
    EXPECT_EQ(Global<bool>("ranBeforeReturn"), true);
    EXPECT_EQ(Global<bool>("pendingInside"), false);
    EXPECT_EQ(Global<bool>("pendingAfter"), false);
}

TEST_F(VQRCoExportTest, AnActionMayRegisterItsOwnNameAgain) {
    // The name has to be free before the action runs, or clearing it afterwards could take the new
    // wait with it. The calls bring count to 1, 2 and 3, and the third registers nothing.
    RunClean(R"(
        count = 0
        local function again()
            count = count + 1
            if count < 3 then VQRCo.WaitForFrame(1, again, "loop") end
        end
        VQRCo.WaitForFrame(1, again, "loop")
    )");
    Frames(5);
    EXPECT_EQ(Global<int>("count"), 3);
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("loop"));
}

struct WaitKind {
    const char* registration;  // registers `f` under the name "w"
    int frames;                // enough frames for the wait to come due
};

// Every kind runs its function once when left alone, and never once stopped.
TEST_F(VQRCoExportTest, AStoppedWaitNeverCallsItsFunction) {
    const std::vector<WaitKind> kinds = {
        {"VQRCo.WaitForTime(0.05, f, 'w')", 5},
        {"VQRCo.WaitForFrame(2, f, 'w')", 3},
        {"VQRCo.WaitForEndOfFrame(f, 'w')", 1},
        {"VQRCo.WaitForFixedUpdate(f, 'w')", 2},
    };
    for (const WaitKind& kind : kinds) {
        for (const bool stop : {false, true}) {
            // Reusing "w" relies on the previous round having left the name free, which the last
            // check of the loop confirms. Resetting calls keeps the rounds apart.
            RunClean(std::string("calls = 0; f = function() calls = calls + 1 end; ") + kind.registration);
            EXPECT_TRUE(VQRCo::IsWaitCoroutine("w")) << kind.registration;
            if (stop) RunClean("VQRCo.StopWait('w'); stillPending = VQRCo.IsWaitCoroutine('w')");
            // The two extra frames give a second call, or a late call of a stopped wait, time to
            // show in the count.
            Frames(kind.frames + 2);
            EXPECT_EQ(Global<int>("calls"), stop ? 0 : 1) << kind.registration << (stop ? " stopped" : "");
            EXPECT_FALSE(VQRCo::IsWaitCoroutine("w")) << kind.registration;
        }
    }
}

// A wait outlives the interpreter that registered it; its function must not enter that
// interpreter once it is disposed (a soft restart), while the new interpreter's waits run.
TEST_F(VQRCoExportTest, AWaitOfAReplacedInterpreterRunsNothing) {
    RunClean(R"(
        VQRCo.WaitForFrame(1, function() hit = true end, "stale")
        VQRCo.WaitForTime(0.02, function() hit = true end, nil)
        VQRCo.WaitForEndOfFrame(function() hit = true end, "staleEnd")
        VQRCo.WaitForFixedUpdate(function() hit = true end, "staleFixed")
    )");
    // The old interpreter goes while its four waits are still pending, so they come due in the
    // same frames as the new one's wait.
    interpreter->Dispose();
    const std::shared_ptr<LuaInterpreter> next = BoundInterpreter();
    ASSERT_TRUE(LuaCall::Run(next->state(), "VQRCo.WaitForFrame(1, function() fresh = true end, 'fresh')", "=next"));
    Frames(5);
    EXPECT_TRUE(IsNil("hit"));
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("stale"));
    LuaCall::PushGlobal(next->state(), "fresh");
    EXPECT_TRUE(lua_toboolean(next->state(), -1));
    lua_pop(next->state(), 1);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(VQRCoExportTest, WithoutASchedulerWaitsAreDropped) {
    // Even a zero-frame wait, which otherwise runs inside the call, does nothing here and leaves
    // no pending name.
    engine::Object::Destroy(scheduler);
    RunClean("VQRCo.WaitForFrame(0, function() note('ran') end, 'dropped'); pending = VQRCo.IsWaitCoroutine('dropped')");
    Frames(2);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Global<bool>("pending"), false);
}

struct CallMisuse {
    const char* code;
    const char* message;
};

// The name may be nil but not left out; a bad call registers nothing.
TEST_F(VQRCoExportTest, MisusedCallsAreReportedAndRegisterNothing) {
    const std::vector<CallMisuse> cases = {
        {"VQRCo.WaitForTime(0, function() note('x') end)", "wrong number of arguments to 'VQRCo.WaitForTime' (got 2;"},
        {"VQRCo.WaitForFrame(0, 'text', 'x')", "bad argument #2 to 'VQRCo.WaitForFrame' (function expected, got string)"},
        {"VQRCo.WaitForEndOfFrame(function() note('x') end)", "wrong number of arguments to 'VQRCo.WaitForEndOfFrame'"},
        {"VQRCo.WaitForFrame(0, function() note('x') end, {})",
         "bad argument #3 to 'VQRCo.WaitForFrame' (string expected, got table)"},
    };
    for (const CallMisuse& c : cases) {
        // Clearing the reports ties the single expected error to this case. Run still has to
        // succeed, since the misuse arrives as a report.
        recorder.reports.clear();
        ASSERT_TRUE(Run(c.code)) << c.code;
        const std::vector<std::string> errors = ScriptErrors();
        ASSERT_EQ(errors.size(), 1u) << c.code;
        EXPECT_TRUE(Contains(errors[0], c.message)) << errors[0];
    }
    Frames(3);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("x"));
}

TEST_F(VQRCoExportTest, ANilFunctionWaitsAndCallsNothing) {
    // Unlike the string in the misuse cases, nil is accepted as the function, and the name stays
    // pending until the frame passes.
    RunClean("VQRCo.WaitForFrame(1, nil, 'empty'); pending = VQRCo.IsWaitCoroutine('empty')");
    EXPECT_EQ(Global<bool>("pending"), true);
    Frames(2);
    EXPECT_FALSE(VQRCo::IsWaitCoroutine("empty"));
}

}  // namespace
