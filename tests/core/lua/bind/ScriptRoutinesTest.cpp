/*
 * Runs script routines, started with coroutine.start, in a simulated host whose frames the tests
 * advance by hand. A routine runs at once up to its first wait, then the host resumes it at the
 * matching place in a later frame, until it ends, fails, is stopped or loses its interpreter. The
 * tests compare what scripts logged before and after a number of frames, the collected error
 * reports, and the count of routines still pending in the world. Tests that replace the
 * interpreter note through Notes instead, whose entries are read from C++.
 */
#include <ostream>
#include <string>
#include <vector>

#include "core/VQRReporter.h"
#include "engine/scene/Time.h"
#include "tests/support/ScriptHostFixture.h"

namespace {

using Strings = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A frame of 1/32 s is exact in float, so the scaled clock crosses a wait at a known frame.
constexpr float kExactFrame = 1.0f / 32.0f;

// Every test's scripts log into `log` and keep each report whole, stack trace included.
constexpr const char* kPrelude = R"lua(
log = {}
reports = {}
function note(text) log[#log + 1] = text end
__G__TRACKBACK_ERROR__ = function(prefix, message, trace)
    reports[#reports + 1] = {prefix = prefix, message = message, trace = trace}
    errors[#errors + 1] = tostring(prefix) .. tostring(message)
end
)lua";

// Lets a script restart the host from inside a routine.
struct Host {};
constexpr const char* kHostBinding = "test host";

void registerHost(lua_State* L) {
    // StartInit replaces the interpreter while the script calling Restart is still on its stack,
    // which is the situation the last test needs.
    LuaClass<Host>(L, "Host").Static("Restart", [] {
        if (LuaManager* manager = LuaManager::Instance()) manager->StartInit();
    });
}

class ScriptRoutinesTest : public hosttest::ScriptHostTest {
protected:
    void SetUp() override {
        // Registered before the base sets up the host, so that the interpreter started there
        // already has the Host class.
        LuaBindings::Register(kHostBinding, &registerHost);
        hosttest::ScriptHostTest::SetUp();
        // The prelude is loaded here once, into the first interpreter. After a restart `note` and
        // `log` are not there, so those tests use Notes. Its error handler appends to an `errors`
        // table that must already exist.
        ASSERT_TRUE(Run(kPrelude));
    }
    void TearDown() override {
        // The time scale is global and would otherwise carry over into the next test.
        engine::Time::setTimeScale(1);
        hosttest::ScriptHostTest::TearDown();
        LuaBindings::Unregister(kHostBinding);
    }

    Strings Log() { return Global<Strings>("log").value_or(Strings{"?"}); }
    // The index counts from 1, as in Lua. The `and` in the script makes a missing report yield
    // nil, which comes back as an empty string instead of raising an error.
    std::string ReportField(int index, const char* field) {
        Run("report_field = reports[" + std::to_string(index) + "] and reports[" + std::to_string(index) + "]." +
            field);
        return Global<std::string>("report_field").value_or("");
    }
};

TEST_F(ScriptRoutinesTest, TheFirstStepRunsInsideStartWithTheArguments) {
    ASSERT_TRUE(Run(R"lua(
        co = coroutine.start(function(a, b)
            note("first " .. a .. b)
            coroutine.step()
            note("second")
        end, "x", "y")
        note("after start")
        started_type = type(co)
    )lua"));
    // "first xy" comes before "after start" because start returns only when the routine reaches
    // its first wait; the extra arguments go to the function.
    EXPECT_EQ(Log(), (Strings{"first xy", "after start"}));
    EXPECT_EQ(Global<std::string>("started_type"), "thread");

    Frames(1);
    EXPECT_EQ(Log(), (Strings{"first xy", "after start", "second"}));
    Run("status = coroutine.status(co)");
    // The thread returned by start is the routine itself, so its status can be asked for after it
    // has run to its end.
    EXPECT_EQ(Global<std::string>("status"), "dead");
    EXPECT_EQ(Errors(), Strings{});
}

struct SecondsCase {
    float timeScale;
    int resumeFrame;  // 0.1 s of scaled time has passed at the end of this frame, not the one before
    // GoogleTest uses this to describe the parameter in its output; without it a struct is shown
    // as raw bytes.
    friend void PrintTo(const SecondsCase& c, std::ostream* os) { *os << "timeScale " << c.timeScale; }
};

class WaitSecondsTest : public ScriptRoutinesTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, WaitResumesOnceEnoughScaledTimeHasPassed) {
    engine::Time::setTimeScale(GetParam().timeScale);
    ASSERT_TRUE(Run(R"lua(
        coroutine.start(function()
            coroutine.wait(0.1)
            note("woke")
        end)
    )lua"));
    // Stops one frame short first, so a wait that ends too early fails just as one that ends too
    // late.
    Frames(GetParam().resumeFrame - 1, kExactFrame);
    EXPECT_EQ(Log(), Strings{});
    Frames(1, kExactFrame);
    EXPECT_EQ(Log(), Strings{"woke"});
}

// Each frame adds 1/32 s times the scale. At scale 1, three frames give 0.09375 and four give
// 0.125, so 0.1 is crossed in frame 4. At scale 2 a frame counts 0.0625 and the second reaches
// 0.125. At 0.5 six frames give 0.09375 and the seventh 0.109375.
INSTANTIATE_TEST_SUITE_P(TimeScales, WaitSecondsTest,
                         ::testing::Values(SecondsCase{1.0f, 4}, SecondsCase{2.0f, 2}, SecondsCase{0.5f, 7}));

struct FrameWaitCase {
    const char* wait;
    int resumeFrame;
    friend void PrintTo(const FrameWaitCase& c, std::ostream* os) { *os << c.wait; }
};

class FrameWaitTest : public ScriptRoutinesTest, public ::testing::WithParamInterface<FrameWaitCase> {};

TEST_P(FrameWaitTest, ResumesAfterTheAskedNumberOfFrames) {
    // The wait is pasted into the script as text, so a case can be any statement that suspends the
    // routine.
    ASSERT_TRUE(Run(std::string("coroutine.start(function() ") + GetParam().wait + " note('woke') end)"));
    Frames(GetParam().resumeFrame - 1);
    EXPECT_EQ(Log(), Strings{});
    Frames(1);
    EXPECT_EQ(Log(), Strings{"woke"});
    EXPECT_EQ(Errors(), Strings{});
}

// A wait lasts at least one frame: step(0) behaves like step(1). A bare yield also waits one
// frame, and the value passed to it has no effect.
INSTANTIATE_TEST_SUITE_P(Waits, FrameWaitTest,
                         ::testing::Values(FrameWaitCase{"coroutine.step()", 1}, FrameWaitCase{"coroutine.step(2)", 2},
                                           FrameWaitCase{"coroutine.step(5)", 5}, FrameWaitCase{"coroutine.step(0)", 1},
                                           FrameWaitCase{"coroutine.yield('ignored')", 1}));

TEST_F(ScriptRoutinesTest, EndOfFrameAndFixedStepWaitsResumeAtTheirPlaceInTheFrame) {
    ASSERT_TRUE(Run(R"lua(
        local once = true
        UpdateBeat:Add(function()
            note("update")
            if not once then return end
            once = false
            coroutine.start(function()
                coroutine.waitforendofframe()
                note("end of frame")
                coroutine.waitforfixedupdate()
                note("fixed step")
            end)
        end)
        LateUpdateBeat:Add(function() note("late") end)
        FixedUpdateBeat:Add(function() note("fixed") end)
    )lua"));
    Frames(1, kExactFrame);
    // The routine starts during update, so its end-of-frame wait is over in that same frame, after
    // the late beat. The fixed step of this frame has passed by then, so the next wait runs into
    // the following frame.
    EXPECT_EQ(Log(), (Strings{"fixed", "update", "late", "end of frame"}));
    // This frame has two fixed steps: the routine resumes after the first one.
    Frames(1, kExactFrame);
    // "fixed step" follows the first "fixed" because the beat's listeners run before the routines
    // waiting for that step. The `once` flag prevents a second routine, so this frame logs no "end
    // of frame".
    EXPECT_EQ(Log(), (Strings{"fixed", "update", "late", "end of frame", "fixed", "fixed step", "fixed", "update",
                              "late"}));
}

TEST_F(ScriptRoutinesTest, StartedRoutinesRunSideBySide) {
    ASSERT_TRUE(Run(R"lua(
        for _, name in ipairs({"a", "b"}) do
            coroutine.start(function()
                for i = 1, 2 do
                    coroutine.step()
                    note(name .. i)
                end
            end)
        end
    )lua"));
    Frames(3);
    // Routines due in the same frame resume in the order they were started, and each goes one step
    // at a time, so the names alternate.
    EXPECT_EQ(Log(), (Strings{"a1", "b1", "a2", "b2"}));
    // The third frame finds nothing to resume; a finished routine must not stay pending.
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

struct StopCase {
    const char* name;
    const char* script;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class StopTest : public ScriptRoutinesTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, AStoppedRoutineIsNeverResumed) {
    ASSERT_TRUE(Run(GetParam().script));
    // Four frames are more than the longest wait, step(3), would need, so a routine that was not
    // stopped would have logged "after" by now.
    Frames(4);
    EXPECT_EQ(Log(), Strings{"before"});
    EXPECT_EQ(world.pendingRoutineCount(), 0);
    EXPECT_EQ(Errors(), Strings{});
    // Stopping what has already ended does nothing.
    EXPECT_TRUE(Run("coroutine.stop(co)"));
    EXPECT_EQ(Errors(), Strings{});
}

// Stopping a routine from inside does not cut the running step short: it goes on to its next wait
// and is not resumed from there. In its first step a routine has to use coroutine.running(),
// because `co` is assigned only after start has returned.
INSTANTIATE_TEST_SUITE_P(
    Stops, StopTest,
    ::testing::Values(
        StopCase{"WhileWaiting", R"lua(
            co = coroutine.start(function() note("before") coroutine.wait(0.01) note("after") end)
            coroutine.stop(co)
        )lua"},
        StopCase{"FromAnotherRoutine", R"lua(
            co = coroutine.start(function() note("before") coroutine.step(3) note("after") end)
            coroutine.start(function() coroutine.step() coroutine.stop(co) end)
        )lua"},
        StopCase{"ItselfInItsFirstStep", R"lua(
            co = coroutine.start(function()
                note("before")
                coroutine.stop(coroutine.running())
                coroutine.step()
                note("after")
            end)
        )lua"},
        StopCase{"ItselfAfterAWait", R"lua(
            co = coroutine.start(function()
                note("before")
                coroutine.step()
                coroutine.stop(coroutine.running())
                coroutine.waitforendofframe()
                note("after")
            end)
        )lua"}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRoutinesTest, AFailedResumeIsReportedWithItsTraceAndOtherRoutinesGoOn) {
    ASSERT_TRUE(Run(R"lua(
        local function explode()
            error("boom")
        end
        coroutine.start(function()
            coroutine.wait(0.01)
            explode()
            note("unreachable")
        end)
        coroutine.start(function()
            for i = 1, 3 do
                coroutine.step()
                note("tick " .. i)
            end
        end)
    )lua"));
    Frames(1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(ReportField(1, "prefix"), VQRReporter::LuaErrorPrefix);
    EXPECT_TRUE(Contains(ReportField(1, "message"), "test:3: boom"));
    const std::string trace = ReportField(1, "trace");
    EXPECT_TRUE(Contains(trace, "stack traceback:")) << trace;
    // The failing routine's own frames, not the frame loop's.
    EXPECT_TRUE(Contains(trace, "test:7")) << trace;

    Frames(2);
    // The second routine ticks once per frame, including the frame in which the first one failed.
    // The failed one is not tried again, so the error count stays at 1.
    EXPECT_EQ(Log(), (Strings{"tick 1", "tick 2", "tick 3"}));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

TEST_F(ScriptRoutinesTest, AFailingFirstStepIsReportedAndStartStillReturns) {
    ASSERT_TRUE(Run(R"lua(
        co = coroutine.start(function() error("early") end)
        note(coroutine.status(co))
    )lua"));
    // An error before the first wait does not reach the caller of start: it still gets a thread,
    // already dead, and its script goes on.
    EXPECT_EQ(Log(), Strings{"dead"});
    ASSERT_EQ(Errors().size(), 1u);
    // Errors() holds prefix and message joined by the handler of the prelude, hence the text in
    // front of the position.
    EXPECT_TRUE(Contains(Errors()[0], "LUA ERROR: test:2: early"));
    EXPECT_EQ(world.pendingRoutineCount(), 0);
}

struct MisuseCase {
    const char* call;
    const char* reported;
    friend void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.call; }
};

class MisuseTest : public ScriptRoutinesTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(MisuseTest, IsReportedAndTheScriptGoesOn) {
    ASSERT_TRUE(Run(std::string(GetParam().call) + "\nnote('went on')"));
    EXPECT_EQ(Log(), Strings{"went on"});
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], std::string("LUA ERROR: test:1: ") + GetParam().reported)) << errors[0];
}

// Being inside some coroutine is not enough: one made with coroutine.wrap is no routine, even when
// a routine runs it. The gsub case is inside a routine but has a C function between it and the
// wait, and a yield cannot cross that. A bad argument to start gives nil besides the report.
INSTANTIATE_TEST_SUITE_P(
    Calls, MisuseTest,
    ::testing::Values(
        MisuseCase{"coroutine.wait(0.1)", "coroutine.wait: not inside a routine"},
        MisuseCase{"coroutine.step(2)", "coroutine.step: not inside a routine"},
        MisuseCase{"coroutine.waitforendofframe()", "coroutine.waitforendofframe: not inside a routine"},
        MisuseCase{"coroutine.waitforfixedupdate()", "coroutine.waitforfixedupdate: not inside a routine"},
        MisuseCase{"coroutine.wrap(function() coroutine.wait(1) end)()", "coroutine.wait: not inside a routine"},
        MisuseCase{"coroutine.start(function() coroutine.wrap(function() coroutine.step() end)() end)",
                   "coroutine.step: not inside a routine"},
        MisuseCase{"coroutine.start(function() coroutine.wait('soon') end)", "coroutine.wait: expects a number"},
        MisuseCase{"coroutine.start(function() string.gsub(\"a\", \"a\", function() coroutine.step() end) end)",
                   "coroutine.step: cannot wait across a C call"},
        MisuseCase{"assert(coroutine.start(42) == nil)", "coroutine.start: expects a function, got number"},
        MisuseCase{"coroutine.stop('x')", "coroutine.stop: expects a routine, got string"}));

TEST_F(ScriptRoutinesTest, AnInactiveHostStartsNothing) {
    manager->gameObject()->SetActive(false);
    ASSERT_TRUE(Run("co = coroutine.start(function() note('ran') end)\nnote(tostring(co))"));
    // start returned nil, which tostring turned into "nil", and the function was not run even for
    // its first step.
    EXPECT_EQ(Log(), Strings{"nil"});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Contains(Errors()[0], "coroutine.start: the routine host is inactive or gone"));
}

struct RestartCase {
    const char* name;
    bool restart;  // a new interpreter at once, or only the old one disposed
    friend void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }
};

class DisposeTest : public ScriptRoutinesTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(DisposeTest, DisposingTheInterpreterEndsItsRoutinesUnresumed) {
    ASSERT_TRUE(Run(R"lua(
        coroutine.start(function() coroutine.step() Notes.Add("stepped") end)
        coroutine.start(function() coroutine.wait(0.01) Notes.Add("waited") end)
        coroutine.start(function() coroutine.waitforendofframe() Notes.Add("frame ended") end)
    )lua"));
    // Makes sure that all three kinds of wait are really pending; otherwise the zero expected
    // afterwards would prove nothing.
    ASSERT_EQ(world.pendingRoutineCount(), 3);
    if (GetParam().restart) {
        manager->StartInit();
    } else {
        manager->Reset();
    }
    // Checked before any frame runs: disposal itself must drop the routines, not the next attempt
    // to resume them.
    EXPECT_EQ(world.pendingRoutineCount(), 0);
    Frames(3);
    // The notes are read from C++, so this also works after Reset, when no new interpreter has
    // been started.
    EXPECT_EQ(hosttest::notes(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Disposals, DisposeTest,
                         ::testing::Values(RestartCase{"SoftRestart", true}, RestartCase{"Reset", false}),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRoutinesTest, TheNewInterpreterRunsItsOwnRoutinesAfterARestart) {
    ASSERT_TRUE(Run("coroutine.start(function() coroutine.step() Notes.Add('old') end)"));
    manager->StartInit();
    // From here Run reaches the new interpreter. Both routines wait for one step, so an old one
    // that survived would add its note in the same frames.
    ASSERT_TRUE(Run("coroutine.start(function() coroutine.step() Notes.Add('new') end)"));
    Frames(2);
    EXPECT_EQ(hosttest::notes(), Strings{"new"});
}

// A routine that restarts the host while it runs: the old interpreter is disposed under it, so
// the routine is not resumed again, and nothing of it reaches the new one.
TEST_F(ScriptRoutinesTest, ARoutineThatRestartsTheHostIsNotResumedAgain) {
    ASSERT_TRUE(Run(R"lua(
        coroutine.start(function()
            coroutine.step()
            Notes.Add("restarting")
            Host.Restart()
            Notes.Add("still running the old step")
            coroutine.step()
            Notes.Add("resumed")
        end)
    )lua"));
    Frames(3);
    // The step that asked for the restart still runs to its next wait, so the old state has to
    // stay usable until that call has returned. Only "resumed", which comes after the wait, must
    // be absent.
    EXPECT_EQ(hosttest::notes(), (Strings{"restarting", "still running the old step"}));
    EXPECT_EQ(world.pendingRoutineCount(), 0);
    // The restart took effect although it was asked for from inside the old interpreter: the
    // manager has a state again.
    EXPECT_NE(manager->GetLuaState(), nullptr);
}

}  // namespace
