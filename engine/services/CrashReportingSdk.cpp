/*
 * Stands in for a crash-reporting service by keeping one process-wide state: the chosen status, a
 * check counter, the recorded calls and the running worker threads. One mutex guards all of it,
 * and code that runs a continuation or joins a worker does so with the mutex released. A check
 * starts a thread that hands the status to the continuation, whose exceptions end up in the log. A
 * test sets the status before starting a check, then waits for the workers before reading what
 * they recorded.
 */
#include "engine/services/CrashReportingSdk.h"

#include <mutex>
#include <thread>
#include <utility>

#include "engine/services/Debug.h"

namespace engine {
namespace {

struct SdkState {
    std::mutex lock;
    DependencyStatus status = DependencyStatus::Available;
    int checks = 0;
    std::vector<CrashReportingSdk::Call> calls;
    std::vector<std::thread> workers;

    // A worker still running at exit finishes before the state it records into goes away.
    ~SdkState() { joinAll(); }

    // Takes the workers out under the lock but joins them outside it, because a continuation may
    // record a call and needs the same lock to finish. A continuation must not call this itself,
    // since its own thread could be among those joined.
    void joinAll() {
        std::vector<std::thread> finishing;
        {
            std::lock_guard guard(lock);
            finishing.swap(workers);
        }
        for (auto& worker : finishing) worker.join();
    }
};

SdkState& state() {
    static SdkState value;
    return value;
}

void record(std::string name, std::vector<std::string> args) {
    std::lock_guard guard(state().lock);
    state().calls.push_back({std::move(name), std::move(args)});
}

// An exception escaping a thread ends the process; the continuation's failure becomes a log entry.
void runContinuation(const std::function<void(DependencyStatus)>& continuation, DependencyStatus status) {
    try {
        continuation(status);
    } catch (const std::exception& failure) {
        Debug::LogException(failure, "in the dependency check continuation");
    } catch (...) {
        Debug::LogError("unknown exception in the dependency check continuation");
    }
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void CrashReportingSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    SdkState& sdk = state();
    std::lock_guard guard(sdk.lock);
    ++sdk.checks;
    // An empty continuation still counts as a check, but starts no thread.
    if (!continuation) return;
    // The status is copied into the thread here, so a later change affects only later checks.
    sdk.workers.emplace_back(runContinuation, std::move(continuation), sdk.status);
}

void CrashReportingSdk::SetUserId(const std::string& id) { record("SetUserId", {id}); }

void CrashReportingSdk::SetCustomKey(const std::string& key, const std::string& value) {
    record("SetCustomKey", {key, value});
}

void CrashReportingSdk::Log(const std::string& message) { record("Log", {message}); }

void CrashReportingSdk::LogException(const std::string& message) { record("LogException", {message}); }

void CrashReportingSdk::SetDependencyStatusForTests(DependencyStatus status) {
    std::lock_guard guard(state().lock);
    state().status = status;
}

int CrashReportingSdk::DependencyCheckCount() {
    std::lock_guard guard(state().lock);
    return state().checks;
}

std::vector<CrashReportingSdk::Call> CrashReportingSdk::RecordedCalls() {
    std::lock_guard guard(state().lock);
    return state().calls;
}

void CrashReportingSdk::WaitForChecks() { state().joinAll(); }

void CrashReportingSdk::ResetForTests() {
    // Joined before locking: the mutex is not recursive, and calls recorded by finishing workers
    // must be in the list before it is cleared.
    WaitForChecks();
    std::lock_guard guard(state().lock);
    state().status = DependencyStatus::Available;
    state().checks = 0;
    state().calls.clear();
}

}  // namespace engine
