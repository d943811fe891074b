#include "core/VQRReporter.h"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/VQRBeakpad.h"
#include "core/VQRLog.h"
#include "engine/services/Debug.h"
#include "engine/threads/MainThread.h"

namespace {

constexpr const char* kErrorHandler = "__G__TRACKBACK_ERROR__";
constexpr const char* kCrashHandler = "__G__TRACKBACK_CRASH__";

using Kind = VQRReporter::ReportKind;

struct Report {
    Kind kind;
    std::string text;   // the message, or the dump path of a crash
    std::string stack;  // empty for a crash: its script stack is read when it is delivered
};

using Side = std::shared_ptr<const VQRReporter::ScriptSide>;

struct ReporterState {
    std::mutex lock;
    Side side;
    std::deque<Report> pending;
    std::vector<std::pair<int, VQRReporter::DeliveryListener>> listeners;
    int nextListener = 1;
};

// Never destroyed: threads and exit-time destructors may still log errors.
ReporterState& state() {
    static ReporterState* value = new ReporterState;
    return *value;
}

// Set on the main thread while a handler runs, so what the handler itself raises is not handed
// to a handler again.
thread_local bool delivering = false;

Side currentSide() {
    std::lock_guard guard(state().lock);
    return state().side;
}

void enqueue(Report report) {
    std::lock_guard guard(state().lock);
    state().pending.push_back(std::move(report));
}

std::deque<Report> takePending() {
    std::deque<Report> taken;
    std::lock_guard guard(state().lock);
    taken.swap(state().pending);
    return taken;
}

// A framework error always arrives through the log hook, so it is in the log already; writing it
// again would feed the hook forever.
void logOnly(const Report& report) {
    if (report.kind == Kind::ScriptError) {
        engine::Debug::LogError(VQRReporter::LuaErrorPrefix + report.text, report.stack);
    } else if (report.kind == Kind::Crash) {
        engine::Debug::LogError("crash report raised while reporting: " + report.text);
    }
}

std::vector<std::string> handlerArgs(const Report& report, const VQRReporter::ScriptSide& side) {
    switch (report.kind) {
        case Kind::ScriptError:
            return {VQRReporter::LuaErrorPrefix, report.text, report.stack};
        case Kind::FrameworkError:
            return {VQRReporter::FrameworkErrorPrefix, report.text, report.stack};
        case Kind::Crash:
            return {report.text, side.crashStackTrace ? side.crashStackTrace() : std::string()};
    }
    return {};
}

std::vector<std::pair<int, VQRReporter::DeliveryListener>> listeners() {
    std::lock_guard guard(state().lock);
    return state().listeners;
}

void tellListeners(const Report& report, const std::vector<std::string>& args) {
    for (const auto& [id, listener] : listeners()) {
        try {
            listener(report.kind, args);
        } catch (...) {
        }
    }
}

bool callHandler(const Report& report, const VQRReporter::ScriptSide& side) {
    if (!side.hasInterpreter || !side.hasInterpreter() || !side.callGlobal) return true;
    const char* global = report.kind == Kind::Crash ? kCrashHandler : kErrorHandler;
    const std::vector<std::string> args = handlerArgs(report, side);
    const bool called = side.callGlobal(global, args);
    tellListeners(report, args);
    return called;
}

struct DeliveringScope {
    DeliveringScope() { delivering = true; }
    ~DeliveringScope() { delivering = false; }
    DeliveringScope(const DeliveringScope&) = delete;
    DeliveringScope& operator=(const DeliveringScope&) = delete;
};

void deliver(const Report& report) {
    if (delivering) {
        logOnly(report);
        return;
    }
    const Side side = currentSide();
    if (!side) return;
    const DeliveringScope scope;
    bool delivered = false;
    try {
        delivered = callHandler(report, *side);
    } catch (...) {
    }
    // Still inside the scope: this entry reaches the log hook, which must not deliver it again.
    if (!delivered) VQRLog::Error("VQRReporter", "the script handler failed on: {0}", report.text);
}

// The script side is only read off the main thread, never called: whether the interpreter is
// still there is asked when the report is delivered.
bool hasScriptSide() { return currentSide() != nullptr; }

void route(Report report) noexcept {
    try {
        if (!hasScriptSide()) return;
        if (!engine::MainThread::IsCurrent()) {
            enqueue(std::move(report));
            return;
        }
        deliver(report);
    } catch (...) {
        // Reporting is the last resort for failures: it must never become one.
    }
}

}  // namespace

void VQRReporter::ERROR(const ScriptError& error) { route({Kind::ScriptError, error.message, error.stackTrace}); }

void VQRReporter::ERROR(const std::string& message, const std::string& stackTrace) {
    route({Kind::FrameworkError, message, stackTrace});
}

void VQRReporter::CRASH(const std::string& path) { route({Kind::Crash, path, {}}); }

void VQRReporter::DeliverPending() {
    if (!engine::MainThread::IsCurrent()) return;
    for (const Report& report : takePending()) {
        try {
            deliver(report);
        } catch (...) {
        }
    }
    VQRBeakpad::DeliverLeftBehind();
}

bool VQRReporter::CanReachScripts() {
    const Side side = currentSide();
    return side && side->hasInterpreter && side->hasInterpreter();
}

void VQRReporter::SetScriptSide(ScriptSide side) {
    const bool usable = static_cast<bool>(side.callGlobal);
    Side next = usable ? std::make_shared<const ScriptSide>(std::move(side)) : nullptr;
    std::lock_guard guard(state().lock);
    state().side = std::move(next);
}

int VQRReporter::AddDeliveryListener(DeliveryListener listener) {
    std::lock_guard guard(state().lock);
    const int id = state().nextListener++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void VQRReporter::RemoveDeliveryListener(int id) {
    std::lock_guard guard(state().lock);
    std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

void VQRReporter::ResetForTests() {
    std::lock_guard guard(state().lock);
    state().side = nullptr;
    state().pending.clear();
}
