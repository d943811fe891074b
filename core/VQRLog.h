#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

#include "core/FormatAt.h"
#include "core/VQRLogLevel.h"
#include "core/VQRLogSubscribers.h"

// The framework's tagged log. Messages at or above the threshold go to the engine's log; the
// engine hook sends every engine message to the subscribers, among them the daily log file.
// A format is formatted only when arguments are given; one that does not fit its arguments is
// logged as it stands.
class VQRLog {
public:
    using LogCallback = std::function<void(const std::string& condition, const std::string& stackTrace,
                                           VQRLogLevel level)>;
    using Args = std::vector<std::string>;

    static constexpr std::int64_t MAX_FILE_LENGTH = 31'457'280;

    template <class... A>
    static void Trace(std::string_view tag, std::string_view format, const A&... args) {
        if (IsEnabled(VQRLogLevel::Trace)) DoLog(tag, Format(format, args...), VQRLogLevel::Trace, {});
    }
    template <class... A>
    static void Debug(std::string_view tag, std::string_view format, const A&... args) {
        if (IsEnabled(VQRLogLevel::Debug)) DoLog(tag, Format(format, args...), VQRLogLevel::Debug, {});
    }
    template <class... A>
    static void Info(std::string_view tag, std::string_view format, const A&... args) {
        if (IsEnabled(VQRLogLevel::Info)) DoLog(tag, Format(format, args...), VQRLogLevel::Info, {});
    }
    static void Logs(std::string_view tag, const std::vector<std::string>& items) {
        if (IsEnabled(VQRLogLevel::Info)) LogItems(tag, items);
    }

    // Warnings hand the caller's "file:line" to the engine as their stack trace.
    template <class... A>
    static void Warning(std::string_view tag, FormatAt format, const A&... args) {
        DoLog(tag, Format(format.text, args...), VQRLogLevel::Warning, StackOf(format.where));
    }
    template <class... A>
    static void LogWarning(std::string_view tag, FormatAt format, const A&... args) {
        DoLog(tag, Format(format.text, args...), VQRLogLevel::Warning, StackOf(format.where));
    }
    template <class... A>
    static void LogDownloadFail(std::string_view tag, std::string_view format, const A&... args) {
        DoLog(tag, Format(format, args...), VQRLogLevel::Error, {});
    }
    template <class... A>
    static void Error(std::string_view tag, FormatAt format, const A&... args) {
        LogErrorWithStack(tag, Format(format.text, args...), format.where);
    }
    template <class... A>
    static void LogError(std::string_view tag, FormatAt format, const A&... args) {
        LogErrorWithStack(tag, Format(format.text, args...), format.where);
    }
    // C++ exceptions carry no stack trace: the catch site stands in for it.
    static void LogException(std::string_view tag, const std::exception& exception,
                             std::source_location where = std::source_location::current());

    // The same logging with arguments known only at run time (the script bindings).
    static void LogWithArgs(VQRLogLevel level, std::string_view tag, FormatAt format, const Args& args);

    // Prints "[ERROR]message", the source file, line and function to standard output, logs it as
    // an engine error and tells LogErrorEvent the bare message.
    static void LogErrorWithStack(std::string_view tag, std::string_view err, const std::source_location& where);
    // Whether LogErrorWithStack prints to standard output (on by default). A host whose console
    // already shows the engine log turns it off: the engine error carries the same text.
    static void SetErrorConsoleEcho(bool on);

    template <class... A>
    static void LogConsole_MultiThread(std::string_view tag, std::string_view log, const A&... args) {
        WriteConsoleLine(fmt::format("[{0}]{1}", tag, Format(log, args...)));
    }

    static bool IsLogFile();
    static void SetIsLogFile(bool on);

    // The first call installs the engine hook, once per process.
    static int AddLogCallback(LogCallback callback);
    static void RemoveLogCallback(int id);

    // Told the message of every error logged through Error, LogError and LogException.
    static inline constinit VQRLogSubscribers<const std::string&> LogErrorEvent;

    static void LogFileCallbackHandler(const std::string& condition, const std::string& stackTrace,
                                       VQRLogLevel level);
    // Appends one entry to today's log file; false when the entry was dropped.
    static bool LogToFile(std::string_view msg);
    static void LogDownloadFile(std::string_view tag, std::string_view msg);
    // Appends the bytes as they are to the daily log file if it is open, with one write() and no
    // lock: safe inside a signal handler.
    static void WriteRawFromSignal(const char* text, std::size_t size);

    static void ClearOldLogs(const std::string& logPath);
    static void ClearOldLogs(const std::string& logPath, std::int64_t todaySeconds);
    static std::int64_t GetLogFileTimestamp(const std::string& fullPath);

    // Closes both log files, so the next write starts as the first write of a new run.
    static void CloseLogFilesForTests();

private:
    static constexpr VQRLogLevel _logLevel = VQRLogLevel::Warning;

    static constexpr bool IsEnabled(VQRLogLevel level) { return level >= _logLevel; }

    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return std::string(format);
        } else {
            return FormatWith(format, fmt::make_format_args(args...));
        }
    }
    static std::string FormatWith(std::string_view format, fmt::format_args args);
    static std::string StackOf(const std::source_location& where);
    static void LogItems(std::string_view tag, const std::vector<std::string>& items);
    static void DoLog(std::string_view tag, std::string_view msg, VQRLogLevel level, std::string_view stackTrace);
    static void WriteConsoleLine(std::string line);
};
