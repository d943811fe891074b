/*
 * Sends reports through VQRReporter and compares the calls that reach a fake script side, which
 * records them in script.calls. On the main thread a report calls the handler at once. From
 * another thread it waits until the main thread calls DeliverPending. The later tests cover the
 * two ways out of that path: a report dropped for want of an interpreter, and a report made while
 * a handler is running or failing, which must end in the engine log instead of calling the handler
 * again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "engine/services/Debug.h"
#include "tests/core/FakeScriptSide.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

using reportertest::HandlerCall;
using reportertest::kCrashHandler;
using reportertest::kErrorHandler;

// A std::string, as is kLua, so that a prefix can be joined to a message with + and compared with
// a recorded argument.
const std::string kNative = VQRReporter::FrameworkErrorPrefix;
const std::string kLua = VQRReporter::LuaErrorPrefix;

// Joins before it returns, so the work is complete when the next line checks it and the tests need
// no waiting of their own.
void onOtherThread(const std::function<void()>& work) { std::thread(work).join(); }

// Searches the message text alone. The stack and the log type are not looked at, so a match says
// nothing about how the line was logged.
bool logged(const testsupport::EngineLogCapture& capture, const std::string& part) {
    for (const auto& message : capture.messages()) {
        if (message.condition.find(part) != std::string::npos) return true;
    }
    return false;
}

// The world marks the test's thread as the main thread.
class ReporterTest : public testsupport::WorldTest {
protected:
    // Runs before each test, so a test that replaces the script side or the handler does not
    // affect the next one.
    void SetUp() override { VQRReporter::SetScriptSide(script.side()); }

    reportertest::FakeScriptSide script;
    // Declared after script, so it is destroyed first, while script still exists.
    reportertest::ReporterScope scope;
};

// The report is a function, so it is made in the test body and not while the table of cases is
// built. An empty expected list means that no handler may be called. PrintTo lets a failure show
// the case's name.
struct RouteCase {
    const char* name;
    std::function<void()> report;
    std::vector<HandlerCall> expected;
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class ReporterRouteTest : public ReporterTest, public ::testing::WithParamInterface<RouteCase> {};

// No DeliverPending stands between the report and the check, so a report that was merely queued
// would fail here with an empty list.
TEST_P(ReporterRouteTest, OnTheMainThreadTheHandlerIsCalledAtOnce) {
    GetParam().report();
    EXPECT_EQ(script.calls, GetParam().expected);
}

// A stack given to ERROR arrives unchanged, while one from the engine log gets a heading:
// "Writer.cpp:5" becomes "stack traceback:\nWriter.cpp:5". A crash is given only its dump path,
// and the second argument, "main stack", comes from the script side. The last function turns each
// case's name into the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReporterRouteTest,
    ::testing::Values(
        RouteCase{"ScriptError",
                  [] { VQRReporter::ERROR(ScriptError{"bad index", "stack traceback:\n\tmain.lua:3"}); },
                  {{kErrorHandler, {kLua, "bad index", "stack traceback:\n\tmain.lua:3"}}}},
        RouteCase{"FrameworkError", [] { VQRReporter::ERROR("socket closed", "stack traceback:\nSocket.cpp:10"); },
                  {{kErrorHandler, {kNative, "socket closed", "stack traceback:\nSocket.cpp:10"}}}},
        RouteCase{"Crash", [] { VQRReporter::CRASH("/data/Crashes/crash-1-0.dmp"); },
                  {{kCrashHandler, {"/data/Crashes/crash-1-0.dmp", "main stack"}}}},
        RouteCase{"EngineError", [] { engine::Debug::LogError("disk full", "Writer.cpp:5"); },
                  {{kErrorHandler, {kNative, "disk full", "stack traceback:\nWriter.cpp:5"}}}},
        RouteCase{"EngineException", [] { engine::Debug::LogException("boom", "in a routine"); },
                  {{kErrorHandler, {kNative, "boom", "stack traceback:\nin a routine"}}}},
        RouteCase{"EngineWarningIsNoError", [] { engine::Debug::LogWarning("slow frame", "Clock.cpp:1"); }, {}},
        RouteCase{"PlainEngineLogIsNoError", [] { engine::Debug::Log("hello"); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stack has two lines, which checks that the heading is put once before the whole text and not
// before each line.
TEST_F(ReporterTest, AnErrorLoggedOnAnotherThreadReachesTheHandlerOnlyWhenTheMainThreadDelivers) {
    onOtherThread([] { engine::Debug::LogError("socket read failed", "SocketConnection.cpp:42\nreadLoop"); });
    EXPECT_TRUE(script.calls.empty());

    // A delivery on the wrong thread must also leave the queue as it is: the main thread's
    // delivery below still finds the report.
    onOtherThread([] { VQRReporter::DeliverPending(); });
    EXPECT_TRUE(script.calls.empty()) << "delivered off the main thread";

    VQRReporter::DeliverPending();
    const std::vector<HandlerCall> expected = {
        {kErrorHandler, {kNative, "socket read failed", "stack traceback:\nSocketConnection.cpp:42\nreadLoop"}}};
    EXPECT_EQ(script.calls, expected);

    // Delivering takes the report out of the queue, so a second call has nothing to hand over.
    VQRReporter::DeliverPending();
    EXPECT_EQ(script.calls, expected) << "a report was delivered twice";
}

// Script errors, framework errors and crashes must share one order, so a crash may not overtake
// the errors queued before it. The errors carry their own stacks "s1", "s2" and "s4", whereas the
// crash stack is asked for at delivery.
TEST_F(ReporterTest, QueuedReportsArriveInOrderWithTheCrashStackReadOnTheMainThread) {
    onOtherThread([] {
        VQRReporter::ERROR(ScriptError{"first", "s1"});
        VQRReporter::ERROR("second", "s2");
        VQRReporter::CRASH("third.dmp");
        VQRReporter::ERROR(ScriptError{"fourth", "s4"});
    });
    VQRReporter::DeliverPending();

    const std::vector<HandlerCall> expected = {
        {kErrorHandler, {kLua, "first", "s1"}},
        {kErrorHandler, {kNative, "second", "s2"}},
        {kCrashHandler, {"third.dmp", "main stack"}},
        {kErrorHandler, {kLua, "fourth", "s4"}},
    };
    EXPECT_EQ(script.calls, expected);
}

// With sideSet false the script side is replaced by an empty one. interpreterAtReport is what the
// fake answers while the reports are made; before delivery it is false in every case.
struct DropCase {
    const char* name;
    bool sideSet;
    bool interpreterAtReport;
    bool fromOtherThread;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class ReporterDropTest : public ReporterTest, public ::testing::WithParamInterface<DropCase> {};

// Covers both moments at which a report can be dropped: when it is made and when it is delivered.
// InterpreterGoneBeforeDelivery reaches the second, because its reports are made on another thread
// while an interpreter still exists.
TEST_P(ReporterDropTest, WithoutAnInterpreterTheReportIsDroppedQuietly) {
    const DropCase& c = GetParam();
    if (!c.sideSet) VQRReporter::SetScriptSide({});
    script.interpreter = c.interpreterAtReport;
    testsupport::EngineLogCapture capture;

    const auto report = [] {
        VQRReporter::ERROR(ScriptError{"lost", "s"});
        VQRReporter::CRASH("lost.dmp");
    };
    if (c.fromOtherThread) {
        onOtherThread(report);
    } else {
        report();
    }
    // An interpreter lost after the report was queued drops it as well.
    script.interpreter = false;
    VQRReporter::DeliverPending();

    EXPECT_TRUE(script.calls.empty());
    // Having no interpreter is a normal state, for instance before scripts start, so dropping a
    // report must not log an error itself.
    EXPECT_EQ(capture.count(engine::LogType::Error), 0u);

    // Bringing the interpreter back shows whether the reports were really dropped or just held
    // until a handler could be called.
    script.interpreter = true;
    VQRReporter::DeliverPending();
    EXPECT_TRUE(script.calls.empty()) << "a dropped report came back";
}

INSTANTIATE_TEST_SUITE_P(Reports, ReporterDropTest,
                         ::testing::Values(DropCase{"NoScriptSideOnMain", false, false, false},
                                           DropCase{"NoScriptSideOnOtherThread", false, false, true},
                                           DropCase{"NoInterpreterOnMain", true, false, false},
                                           DropCase{"NoInterpreterOnOtherThread", true, false, true},
                                           DropCase{"InterpreterGoneBeforeDelivery", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler fails the way a failed protected call does: the binding layer logs the error and
// reports it as a script error, and the call answers false.
bool failLikeTheBindingLayer(const HandlerCall&) {
    // This runs inside the handler call, so both lines reach the reporter while it is still busy
    // with the original report. Calling the handler for them would fail again and recurse without
    // end.
    VQRLog::Error("LuaManager", "handler raised: attempt to index a nil value");
    VQRReporter::ERROR(ScriptError{"attempt to index a nil value", "stack traceback:\n\t[C]: in ?"});
    return false;
}

// The exception must stop inside the reporter. Code that logs an error does not expect the logging
// call to throw.
bool throwFromTheHandler(const HandlerCall&) { throw std::runtime_error("handler threw"); }

// The handler is a plain function pointer because the test compares it with
// failLikeTheBindingLayer, which a std::function would not allow.
struct FailureCase {
    const char* name;
    bool (*handler)(const HandlerCall&);
    bool queued;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ReporterFailureTest : public ReporterTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReporterFailureTest, AFailingHandlerIsLoggedAndNotCalledAgain) {
    const FailureCase& c = GetParam();
    script.handler = c.handler;
    testsupport::EngineLogCapture capture;

    const auto report = [] { engine::Debug::LogError("original failure", "Origin.cpp:1"); };
    if (c.queued) {
        onOtherThread(report);
        VQRReporter::DeliverPending();
    } else {
        report();
    }

    // The failing call is recorded too, so exactly one entry means that the nested report did not
    // reach the handler. ASSERT ends the test here, as the next line would otherwise index an
    // empty list.
    ASSERT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(script.calls[0].args[1], "original failure");
    EXPECT_TRUE(logged(capture, "the script handler failed on: original failure"));
    if (c.handler == failLikeTheBindingLayer) {
        EXPECT_TRUE(logged(capture, "handler raised: attempt to index a nil value"));
        EXPECT_TRUE(logged(capture, kLua + "attempt to index a nil value"));
    }

    // The guard ends with the failed call: the next report reaches the handler again.
    script.handler = [](const HandlerCall&) { return true; };
    VQRReporter::ERROR("next failure", "s");
    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[1].args[1], "next failure");
}

INSTANTIATE_TEST_SUITE_P(Handlers, ReporterFailureTest,
                         ::testing::Values(FailureCase{"FailsOnMain", failLikeTheBindingLayer, false},
                                           FailureCase{"FailsWhenQueued", failLikeTheBindingLayer, true},
                                           FailureCase{"ThrowsOnMain", throwFromTheHandler, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler returns true, so the nested error and crash are kept from it only because it is
// running, not because it failed. Their texts must still be found in the log, and the line about a
// failed handler must not.
TEST_F(ReporterTest, AnErrorTheHandlerLogsWhileItSucceedsIsLoggedOnly) {
    script.handler = [](const HandlerCall&) {
        VQRLog::Error("Script", "logged from inside the handler");
        VQRReporter::CRASH("inner.dmp");
        return true;
    };
    testsupport::EngineLogCapture capture;

    VQRReporter::ERROR("outer", "s");

    ASSERT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(script.calls[0].args[1], "outer");
    EXPECT_TRUE(logged(capture, "logged from inside the handler"));
    EXPECT_TRUE(logged(capture, "inner.dmp"));
    EXPECT_FALSE(logged(capture, "the script handler failed"));
}

// The handler queues "meanwhile" during the delivery of "first" and waits for that thread to end.
// If DeliverPending held a lock needed for queuing while it called the handler, the join would
// never return. The new report belongs to the next delivery, so the first one ends after a single
// call.
TEST_F(ReporterTest, ReportsFromOtherThreadsDuringADeliveryWaitForTheNextOne) {
    script.handler = [](const HandlerCall& call) {
        if (call.args[1] == "first") onOtherThread([] { VQRReporter::ERROR("meanwhile", "s"); });
        return true;
    };
    onOtherThread([] { VQRReporter::ERROR("first", "s"); });

    VQRReporter::DeliverPending();
    ASSERT_EQ(script.calls.size(), 1u);
    VQRReporter::DeliverPending();
    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[1].args[1], "meanwhile");
}

}  // namespace
