/*
 * Starts the SDK's dependency check at most once per process, however often the component is
 * created, and finishes the set-up in the callback.
 */
#include "core/VQRCrashlytics.h"

#include <atomic>
#include <string>

#include "core/DeviceQueries.h"
#include "core/VQRUtils.h"
#include "engine/services/Debug.h"

namespace {
std::atomic<bool> checkStarted{false};
}

void VQRCrashlytics::Start() {
    if (checkStarted.exchange(true)) return;
    engine::CrashReportingSdk::CheckAndFixDependenciesAsync(&VQRCrashlytics::OnDependenciesChecked);
}

void VQRCrashlytics::OnDependenciesChecked(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve all crash-reporting dependencies: ") +
                                engine::DependencyStatusName(status));
        // Leaves FirebaseInited unset. Since checkStarted stays true, a later Start doesn't repeat
        // the check.
        return;
    }
    VQRUtils::FirebaseInited = true;
    // Set only after the check succeeded, so this key isn't sent to an SDK that is not ready.
    engine::CrashReportingSdk::SetCustomKey("device_id", DeviceQueries::DeviceId());
    engine::Debug::Log("VQRCrashlytics init success");
}

void VQRCrashlytics::ResetForTests() { checkStarted = false; }
