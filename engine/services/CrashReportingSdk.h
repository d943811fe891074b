#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

// The crash-reporting service's SDK, as a recording model: the dependency check answers with a
// status tests choose, on a worker thread as the real check does, and every other call is
// recorded for tests to read.
class CrashReportingSdk {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    // Runs the continuation on a new worker thread with the status set for the checks. Workers
    // are joined by WaitForChecks, ResetForTests and at process end.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    static void SetUserId(const std::string& id);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void Log(const std::string& message);
    // Recorded as a non-fatal exception.
    static void LogException(const std::string& message);

    static void SetDependencyStatusForTests(DependencyStatus status);
    static int DependencyCheckCount();
    static std::vector<Call> RecordedCalls();
    static void WaitForChecks();
    // Joins the workers, forgets the calls and makes the dependencies available again.
    static void ResetForTests();
};

}  // namespace engine
