#include <ctime>
#include <stdexcept>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "core/VQRCo.h"
#include "core/VQRUtils.h"
#include "engine/services/CrashReportingSdk.h"

using engine::CrashReportingSdk;

void VQRUtils::SetCrashlyticsPlayerID(const std::string& playerID) {
    if (FirebaseInited) CrashReportingSdk::SetUserId(playerID);
}

void VQRUtils::SetCrashlyticsCustomKey(const std::string& key, const std::string& value) {
    if (FirebaseInited) CrashReportingSdk::SetCustomKey(key, value);
}

void VQRUtils::SetCrashlyticsLog(const std::string& message) {
    if (FirebaseInited) CrashReportingSdk::Log(message);
}

void VQRUtils::SetCrashlyticsLogException(const std::string& exception) {
    if (FirebaseInited) CrashReportingSdk::LogException(exception);
}

// The exception leaves the wait's action unhandled: the routine runner logs it as an engine
// exception, which the log hook hands to the scripts' error handler.
void VQRUtils::TestSendFirebaseError() {
    VQRCo::WaitForTime(1.0f, [] {
        const std::string message = fmt::format("Test exception for the crash reports, please ignore ({0:%Y-%m-%d %H:%M:%S})",
                                                fmt::localtime(std::time(nullptr)));
        if (FirebaseInited) CrashReportingSdk::LogException(message);
        throw std::runtime_error(message);
    });
}
