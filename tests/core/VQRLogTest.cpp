/*
 * Follows log calls from the VQRLog functions through formatting to their outputs: the engine log,
 * the daily file, standard output and the error event. Calls below warning level must stop before
 * formatting, and text that cannot be formatted is logged as it stands. The file is fed by a hook
 * on the engine log, so plain engine messages reach it too. Tests switch the file on with
 * SetIsLogFile, capture the engine log and compare texts with their times masked.
 */
#include "core/VQRLog.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <source_location>
#include <stdexcept>

#include "tests/core/VQRLogTestSupport.h"
#include "tests/support/EngineLogCapture.h"

using engine::LogType;
using testsupport::EngineLogCapture;
using vqrlogtest::maskTimes;
using vqrlogtest::readAll;

namespace {

// Counts how often it is formatted; a suppressed call must never format it.
struct Counted {
    // The counter is static because the formatter sees a const value and may get a copy; a test
    // sets it to zero before it counts.
    static inline int formats = 0;
};

}  // namespace

template <>
struct fmt::formatter<Counted> {
    // Returning the start of the range means that no format specification is read, so plain "{0}"
    // works.
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(const Counted&, fmt::format_context& context) const {
        ++Counted::formats;
        return fmt::format_to(context.out(), "counted");
    }
};

namespace {

// A formatter that fails, as a wrong format specification would.
struct Failing {};

}  // namespace

template <>
struct fmt::formatter<Failing> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    // The return type is written out because the body only throws, and a deduced type would be
    // void, which fmt cannot use as an output position.
    auto format(const Failing&, fmt::format_context&) const -> fmt::format_context::iterator {
        throw fmt::format_error("cannot format");
    }
};

namespace {

class VQRLogTest : public vqrlogtest::LogFolderTest {};

// The last two numbers are expectations: how often Counted is formatted and how many messages
// reach the engine log.
struct LevelCase {
    const char* name;
    std::function<void()> call;
    int formats;
    std::size_t messages;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class VQRLogLevels : public VQRLogTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(VQRLogLevels, BelowWarningNothingIsFormattedOrWritten) {
    VQRLog::SetIsLogFile(true);
    EngineLogCapture engineLog;
    Counted::formats = 0;
    GetParam().call();
    EXPECT_EQ(Counted::formats, GetParam().formats);
    EXPECT_EQ(engineLog.messages().size(), GetParam().messages);
    // The daily file exists exactly when a message was logged, so a suppressed call must not even
    // create an empty one.
    EXPECT_EQ(dailyLog().empty(), GetParam().messages == 0);
}

// "Logs" and "InfoWithArgs" pass plain strings, so for them the proof lies in the message count
// and the absent file. The last two cases show that a call at warning level formats its argument
// once, not once per output.
INSTANTIATE_TEST_SUITE_P(
    Calls, VQRLogLevels,
    ::testing::Values(LevelCase{"Trace", [] { VQRLog::Trace("T", "{0}", Counted{}); }, 0, 0},
                      LevelCase{"Debug", [] { VQRLog::Debug("T", "{0}", Counted{}); }, 0, 0},
                      LevelCase{"Info", [] { VQRLog::Info("T", "{0}", Counted{}); }, 0, 0},
                      LevelCase{"Logs", [] { VQRLog::Logs("T", {"a", "b"}); }, 0, 0},
                      LevelCase{"InfoWithArgs", [] { VQRLog::LogWithArgs(VQRLogLevel::Info, "T", "{0}", {"a"}); }, 0, 0},
                      LevelCase{"Warning", [] { VQRLog::Warning("T", "{0}", Counted{}); }, 1, 1},
                      LevelCase{"LogDownloadFail", [] { VQRLog::LogDownloadFail("T", "{0}", Counted{}); }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VQRLogTest, WarningReachesTheEngineAndTheFileWithItsStack) {
    VQRLog::SetIsLogFile(true);
    EngineLogCapture engineLog;
    // __LINE__ shares the line with the call because the logger reports the caller's line;
    // splitting them would make the expected number wrong.
    const int line = __LINE__; VQRLog::Warning("T", "value {0}", 42);

    const auto messages = engineLog.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, LogType::Warning);
    EXPECT_EQ(maskTimes(messages[0].condition), "<t>: [T]: value 42");
    const std::string stack = std::string(__FILE__) + ":" + std::to_string(line);
    EXPECT_EQ(messages[0].stackTrace, stack);
    // The file holds two times: one put in front by the file writer and one that is already part
    // of the message. The stack follows on a line of its own, then a blank line.
    EXPECT_EQ(maskTimes(readAll(dailyLog())), "[<t>] -- <t>: [T]: value 42\n" + stack + "\n\n");
}

TEST_F(VQRLogTest, PlainEngineLogReachesTheFileWithoutItsStack) {
    VQRLog::SetIsLogFile(true);
    // For a plain log message the stack is dropped, so "ignored.lua:3" must not appear in the
    // file.
    engine::Debug::Log("a script print", "ignored.lua:3");
    EXPECT_EQ(maskTimes(readAll(dailyLog())), "[<t>] -- a script print\n\n");
}

TEST_F(VQRLogTest, TurningTheFileOffStopsWritingButKeepsTheHook) {
    VQRLog::SetIsLogFile(true);
    // A second switch-on must not add a second hook, or "kept" would be written twice.
    VQRLog::SetIsLogFile(true);
    EXPECT_TRUE(VQRLog::IsLogFile());
    engine::Debug::Log("kept");
    VQRLog::SetIsLogFile(false);
    EXPECT_FALSE(VQRLog::IsLogFile());
    engine::Debug::Log("not written");
    EXPECT_EQ(maskTimes(readAll(dailyLog())), "[<t>] -- kept\n\n") << "subscribing twice must not write twice";
}

// The arguments are strings in a list, as the run-time form takes them; expected is the text after
// the tag.
struct FormatCase {
    const char* name;
    const char* format;
    VQRLog::Args args;
    std::string expected;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class VQRLogFormats : public VQRLogTest, public ::testing::WithParamInterface<FormatCase> {};

// The compile-time and the run-time argument forms share one path and must agree.
TEST_P(VQRLogFormats, FormatsOrLogsTheTextAsItStands) {
    EngineLogCapture engineLog;
    const auto& param = GetParam();
    EXPECT_NO_THROW(VQRLog::LogWithArgs(VQRLogLevel::Warning, "T", param.format, param.args));
    // The number of template arguments is fixed at compile time, so only lists of one or no
    // argument can be repeated through Warning. A list of two is tested in the run-time form
    // alone.
    if (param.args.size() == 1) {
        EXPECT_NO_THROW(VQRLog::Warning("T", param.format, param.args[0]));
    } else if (param.args.empty()) {
        EXPECT_NO_THROW(VQRLog::Warning("T", param.format));
    }
    for (const auto& message : engineLog.messages()) {
        EXPECT_EQ(maskTimes(message.condition), "<t>: [T]: " + param.expected);
    }
    // One message comes from LogWithArgs and, for up to one argument, a second from Warning.
    // "TwoArgs" therefore gives 1 and "Fits" gives 2. Without this count a call that logs nothing
    // would go unnoticed.
    EXPECT_EQ(engineLog.messages().size(), param.args.size() <= 1 ? 2u : 1u);
}

// Formatting turns "{{0}} {0}" with "x" into "{0} x". The three faulty formats must come out
// unchanged, without an exception. With no arguments the text is not treated as a format, so JSON
// with its braces passes through whole.
INSTANTIATE_TEST_SUITE_P(
    Formats, VQRLogFormats,
    ::testing::Values(FormatCase{"Fits", "v={0}", {"7"}, "v=7"},
                      FormatCase{"TwoArgs", "{0}-{1}", {"a", "b"}, "a-b"},
                      FormatCase{"Escaped", "{{0}} {0}", {"x"}, "{0} x"},
                      FormatCase{"Unclosed", "broken {0", {"x"}, "broken {0"},
                      FormatCase{"MissingArgument", "only {1}", {"x"}, "only {1}"},
                      FormatCase{"StrayBrace", "a } b {0}", {"x"}, "a } b {0}"},
                      FormatCase{"NoArgsNoFormatting", "json {\"a\":1} {0}", {}, "json {\"a\":1} {0}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VQRLogTest, FailingFormatterLogsTheFormatUnformatted) {
    EngineLogCapture engineLog;
    // Here the format string is valid and the failure comes from the argument while it is being
    // written, so errors have to be caught during output too.
    EXPECT_NO_THROW(VQRLog::Warning("T", "bad {0}", Failing{}));
    ASSERT_EQ(engineLog.messages().size(), 1u);
    EXPECT_EQ(maskTimes(engineLog.messages()[0].condition), "<t>: [T]: bad {0}");
}

// The function logs and returns its own source location, from which the test builds the expected
// file, line and function name. Inside each case the location is taken on the line of the call so
// that both agree.
struct ErrorCase {
    const char* name;
    std::function<std::source_location()> logAndReturnWhere;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class VQRLogErrors : public VQRLogTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(VQRLogErrors, NameTheSourceLineAndTellTheErrorEventTheBareMessage) {
    VQRLog::SetIsLogFile(true);
    EngineLogCapture engineLog;
    std::vector<std::string> told;
    // The event is static and the callback refers to a local vector, so it has to be removed
    // before the test ends; a later error would otherwise write into a dead object.
    const int id = VQRLog::LogErrorEvent.Add([&](const std::string& message) { told.push_back(message); });
    ::testing::internal::CaptureStdout();
    const std::source_location here = GetParam().logAndReturnWhere();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    VQRLog::LogErrorEvent.Remove(id);

    EXPECT_EQ(told, std::vector<std::string>{"boom 7"});
    const std::string where = std::string(__FILE__) + ":" + std::to_string(here.line());
    // The function name is that of the lambda in the test case, because the location was taken
    // there.
    const std::string text = "[ERROR]boom 7\n\n" + where + "\t" + here.function_name();
    const auto messages = engineLog.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, LogType::Error);
    EXPECT_EQ(maskTimes(messages[0].condition), "<t>: [T]: " + text);
    EXPECT_EQ(messages[0].stackTrace, where);
    // Standard output gets the error text without time and tag, unlike the engine log and the
    // file.
    EXPECT_EQ(printed, text + "\n");
    // The location appears twice in the file: once inside the error text, with the function name,
    // and once as the stack trace that follows a message.
    EXPECT_EQ(maskTimes(readAll(dailyLog())), "[<t>] -- <t>: [T]: " + text + "\n" + where + "\n\n");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, VQRLogErrors,
    ::testing::Values(
        ErrorCase{"Error", [] { auto here = std::source_location::current(); VQRLog::Error("T", "boom {0}", 7); return here; }},
        ErrorCase{"LogError", [] { auto here = std::source_location::current(); VQRLog::LogError("T", "boom {0}", 7); return here; }},
        ErrorCase{"WithArgs", [] {
            auto here = std::source_location::current(); VQRLog::LogWithArgs(VQRLogLevel::Error, "T", "boom {0}", {"7"}); return here;
        }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExceptionCase {
    const char* name;
    std::function<void()> raise;
    std::string message;
    friend void PrintTo(const ExceptionCase& c, std::ostream* os) { *os << c.name; }
};

class VQRLogExceptions : public VQRLogTest, public ::testing::WithParamInterface<ExceptionCase> {};

TEST_P(VQRLogExceptions, NameTheInnerExceptionAndTheCatchSite) {
    std::vector<std::string> told;
    const int id = VQRLog::LogErrorEvent.Add([&](const std::string& message) { told.push_back(message); });
    int line = 0;
    ::testing::internal::CaptureStdout();
    try {
        GetParam().raise();
    } catch (const std::exception& caught) {
        // Line number and call share one line, since the catch site and not the throw site is
        // reported.
        line = __LINE__; VQRLog::LogException("T", caught);
    }
    ::testing::internal::GetCapturedStdout();
    VQRLog::LogErrorEvent.Remove(id);
    const std::string where = std::string(__FILE__) + ":" + std::to_string(line);
    // Here the event text also carries the catch site: the plain case gives "Exception: outer , "
    // followed by file and line.
    EXPECT_EQ(told, std::vector<std::string>{GetParam().message + " , " + where});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VQRLogExceptions,
    ::testing::Values(ExceptionCase{"Plain", [] { throw std::runtime_error("outer"); }, "Exception: outer"},
                      ExceptionCase{"Nested",
                                    [] {
                                        try {
                                            throw std::out_of_range("inner");
                                        } catch (...) {
                                            // throw_with_nested stores the exception being handled
                                            // inside the new one, so the logger has to unpack it
                                            // to find "inner" behind "outer".
                                            std::throw_with_nested(std::logic_error("outer"));
                                        }
                                    },
                                    "Exception: outer InnerException: inner"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VQRLogTest, ConsoleLineCarriesTheTagAndTheFormattedText) {
    ::testing::internal::CaptureStdout();
    // The tag is put directly before the text, so the space after "[Net]" belongs to the caller's
    // format. The broken format in the next call is printed unchanged.
    VQRLog::LogConsole_MultiThread("Net", " sent {0} bytes", 12);
    VQRLog::LogConsole_MultiThread("Net", " {0 broken", 12);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[Net] sent 12 bytes\n[Net] {0 broken\n");
}

// Registers a callback and sends one message of each kind through the engine. Exceptions have no
// level of their own and arrive as Error. The message after RemoveLogCallback must add no fifth
// entry.
TEST_F(VQRLogTest, EngineTypesMapToLogLevels) {
    std::vector<VQRLogLevel> levels;
    const int id = VQRLog::AddLogCallback([&](const std::string&, const std::string&, VQRLogLevel level) {
        levels.push_back(level);
    });
    engine::Debug::LogError("e");
    engine::Debug::LogException("x");
    engine::Debug::LogWarning("w");
    engine::Debug::Log("l");
    VQRLog::RemoveLogCallback(id);
    engine::Debug::Log("after removal");
    EXPECT_EQ(levels, (std::vector{VQRLogLevel::Error, VQRLogLevel::Error, VQRLogLevel::Warning, VQRLogLevel::Info}));
}

}  // namespace
