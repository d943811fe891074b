/*
 * Tests the log functions of Debug and the hook that passes messages to subscribers. A table of
 * calls checks the text, stack trace and type that arrive at an EngineLogCapture. Further tests
 * add and remove handlers, also from inside a handler and while other threads log, and the last
 * one checks the console echo. Handlers and the echo switch are global state, so the tests undo
 * what they set.
 */
#include "engine/services/Debug.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/EngineLogCapture.h"

using engine::Debug;
using engine::LogType;
using testsupport::EngineLogCapture;

namespace {

// One logging call and the single message it must produce; name becomes the test's suffix and its
// printed form.
struct LogCall {
    const char* name;
    std::function<void()> call;
    std::string condition;
    std::string stackTrace;
    LogType type;
    friend void PrintTo(const LogCall& c, std::ostream* os) { *os << c.name; }
};

class DebugLogCall : public ::testing::TestWithParam<LogCall> {};

TEST_P(DebugLogCall, ReachesTheHookWithItsTypeAndStackTrace) {
    EngineLogCapture capture;
    GetParam().call();
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].condition, GetParam().condition);
    EXPECT_EQ(messages[0].stackTrace, GetParam().stackTrace);
    EXPECT_EQ(messages[0].type, GetParam().type);
}

// Calls without a stack argument must deliver an empty one. For an exception object the condition
// is its what() text, here "thrown".
INSTANTIATE_TEST_SUITE_P(
    Calls, DebugLogCall,
    ::testing::Values(
        LogCall{"Log", [] { Debug::Log("plain"); }, "plain", "", LogType::Log},
        LogCall{"LogWithStack", [] { Debug::Log("plain", "a.cpp:3"); }, "plain", "a.cpp:3", LogType::Log},
        LogCall{"Warning", [] { Debug::LogWarning("careful", "b.cpp:9"); }, "careful", "b.cpp:9", LogType::Warning},
        LogCall{"Error", [] { Debug::LogError("broken"); }, "broken", "", LogType::Error},
        LogCall{"Exception", [] { Debug::LogException(std::runtime_error("thrown"), "c.cpp:1"); }, "thrown",
                "c.cpp:1", LogType::Exception},
        LogCall{"ExceptionText", [] { Debug::LogException("as text"); }, "as text", "", LogType::Exception}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugHook, RemovedHandlerHearsNothingMore) {
    EngineLogCapture kept;
    int heard = 0;
    const int id = Debug::AddLogMessageReceivedThreaded([&](auto&&...) { ++heard; });
    Debug::Log("one");
    Debug::RemoveLogMessageReceivedThreaded(id);
    Debug::Log("two");
    EXPECT_EQ(heard, 1);
    // The capture hears both messages, which shows that removal affects only the given id.
    EXPECT_EQ(kept.messages().size(), 2u);
}

TEST(DebugHook, HandlerMayRemoveItselfAndLogAgainWhileDispatching) {
    EngineLogCapture capture;
    int id = 0;
    int calls = 0;
    // The id is captured by reference because it is assigned only after the subscription returns;
    // a copy would still hold 0.
    id = Debug::AddLogMessageReceivedThreaded([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // Removal comes before the nested Log, which would otherwise call this handler again
        // without end. Both calls re-enter Debug during a dispatch, so a non-recursive lock held
        // around the handlers would hang here.
        Debug::RemoveLogMessageReceivedThreaded(id);
        Debug::Log("from the handler");
    });
    Debug::Log("first");
    Debug::Log("second");
    EXPECT_EQ(calls, 1);
    // The three are "first", the one from the handler, and "second".
    EXPECT_EQ(capture.messages().size(), 3u);
}

TEST(DebugHook, HandlerRunsOnTheLoggingThread) {
    std::thread::id seen;
    const int id = Debug::AddLogMessageReceivedThreaded([&](auto&&...) { seen = std::this_thread::get_id(); });
    std::thread logger([] { Debug::LogWarning("from a worker"); });
    // Read before join, since a joined thread gives back an empty id. The join also makes it valid
    // to read seen afterwards without a lock.
    const auto workerId = logger.get_id();
    logger.join();
    Debug::RemoveLogMessageReceivedThreaded(id);
    EXPECT_EQ(seen, workerId);
}

TEST(DebugHook, SubscribingWhileOthersLogLosesNoMessage) {
    EngineLogCapture steady;
    constexpr int kThreads = 4;
    constexpr int kMessages = 2000;
    std::atomic<bool> done{false};
    // Adds and removes a handler without pause, so the subscriber list keeps changing under the
    // logging threads.
    std::thread churn([&] {
        while (!done) Debug::RemoveLogMessageReceivedThreaded(Debug::AddLogMessageReceivedThreaded([](auto&&...) {}));
    });
    std::vector<std::thread> loggers;
    for (int t = 0; t < kThreads; ++t) {
        loggers.emplace_back([] {
            for (int i = 0; i < kMessages; ++i) Debug::Log("line");
        });
    }
    // The loggers finish first and only then is churn told to stop, so the list is in motion for
    // as long as messages are sent.
    for (auto& logger : loggers) logger.join();
    done = true;
    churn.join();
    // 4 threads times 2000 messages: the steady subscriber must have all 8000.
    EXPECT_EQ(steady.messages().size(), static_cast<std::size_t>(kThreads * kMessages));
}

TEST(DebugConsoleEcho, WritesEachMessageAsOneLineOnlyWhenOn) {
    ::testing::internal::CaptureStdout();
    // Logged before the echo is switched on, so it must be missing from the captured output, as
    // must the message after it is switched off. The stack trace "x.cpp:1" is not echoed either.
    Debug::Log("quiet");
    Debug::SetConsoleEcho(true);
    Debug::LogWarning("loud", "x.cpp:1");
    Debug::LogError("louder");
    Debug::SetConsoleEcho(false);
    Debug::Log("quiet again");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "loud\nlouder\n");
}

}  // namespace
