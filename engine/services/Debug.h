#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// The engine's log. Every message goes to the threaded hook, which runs synchronously on the
// thread that logged; the console echo is for the headless host.
class Debug {
public:
    using LogHandler =
        std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message, std::string_view stackTrace = {});
    static void LogWarning(std::string_view message, std::string_view stackTrace = {});
    static void LogError(std::string_view message, std::string_view stackTrace = {});
    static void LogException(const std::exception& exception, std::string_view stackTrace = {});
    static void LogException(std::string_view message, std::string_view stackTrace = {});

    // A handler removed while another thread is logging may still see that one message.
    static int AddLogMessageReceivedThreaded(LogHandler handler);
    static void RemoveLogMessageReceivedThreaded(int id);

    static void SetConsoleEcho(bool on);
};

}  // namespace engine
