#pragma once
#include <functional>
#include <string>
#include <vector>

struct ScriptError {
    std::string message;
    std::string stackTrace;
};

// Routes every failure of the client to the scripts' error handlers.
class VQRReporter {
public:
    static constexpr const char* LuaErrorPrefix = "LUA ERROR: ";
    static constexpr const char* FrameworkErrorPrefix = "NATIVE ERROR: ";
    static void ERROR(const ScriptError& error);                                  // script error
    static void ERROR(const std::string& message, const std::string& stackTrace); // framework error
    static void CRASH(const std::string& path);
    // Main thread, once a frame: delivers the reports queued by other threads, then the crash
    // dumps earlier runs left behind.
    static void DeliverPending();
    // Whether a report made now would reach a running interpreter.
    static bool CanReachScripts();
    // How reports reach the interpreter; LuaManager fills this when it starts and clears it when disposed.
    struct ScriptSide {
        std::function<bool()> hasInterpreter;
        // Calls a global Lua function with string arguments in a protected call; false when it failed.
        std::function<bool(const std::string& global, const std::vector<std::string>& args)> callGlobal;
        std::function<std::string()> crashStackTrace;
    };
    static void SetScriptSide(ScriptSide side);

    // Told, on the main thread, of every report a running interpreter's handler was called with,
    // after the call: its kind and the handler's arguments.
    enum class ReportKind { ScriptError, FrameworkError, Crash };
    using DeliveryListener = std::function<void(ReportKind kind, const std::vector<std::string>& args)>;
    static int AddDeliveryListener(DeliveryListener listener);
    static void RemoveDeliveryListener(int id);

    // Forgets the script side and every queued report.
    static void ResetForTests();
};
