#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "engine/threads/MainThread.h"

namespace reportertest {

constexpr const char* kErrorHandler = "__G__TRACKBACK_ERROR__";
constexpr const char* kCrashHandler = "__G__TRACKBACK_CRASH__";

struct HandlerCall {
    std::string global;
    std::vector<std::string> args;
    bool operator==(const HandlerCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HandlerCall& call) {
    out << call.global << "(";
    for (const auto& arg : call.args) out << "[" << arg << "]";
    return out << ")";
}

// The interpreter as the reporter sees it: records every handler call. The crash stack trace
// names the thread it was read on, so a test sees that it was read on the main thread.
class FakeScriptSide {
public:
    bool interpreter = true;
    // Runs inside the handler call; false makes the call a failed one.
    std::function<bool(const HandlerCall&)> handler = [](const HandlerCall&) { return true; };
    std::vector<HandlerCall> calls;

    VQRReporter::ScriptSide side() {
        return {
            [this] { return interpreter; },
            [this](const std::string& global, const std::vector<std::string>& args) {
                calls.push_back({global, args});
                return handler(HandlerCall{global, args});
            },
            [] { return std::string(engine::MainThread::IsCurrent() ? "main stack" : "other thread stack"); },
        };
    }
};

// Installs the engine log hook (once per process) for the fixture's lifetime and starts and ends
// with an empty reporter.
class ReporterScope {
public:
    ReporterScope() : hookId_(VQRLog::AddLogCallback([](const std::string&, const std::string&, VQRLogLevel) {})) {
        VQRReporter::ResetForTests();
    }
    ~ReporterScope() {
        VQRReporter::ResetForTests();
        VQRLog::RemoveLogCallback(hookId_);
    }
    ReporterScope(const ReporterScope&) = delete;
    ReporterScope& operator=(const ReporterScope&) = delete;

private:
    int hookId_;
};

}  // namespace reportertest
