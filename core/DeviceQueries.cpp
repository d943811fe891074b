/*
 * Routes each device question through one guarded call, ask, which runs the installed hook and
 * turns a missing or throwing hook into an empty string. Callers therefore cannot tell a failure
 * from an empty answer; only the log shows it.
 */
#include "core/DeviceQueries.h"

#include <exception>

#include "core/VQRLog.h"

namespace {

// A failing bridge call is reported and answered as "unknown", never passed on as an exception.
template <class Hook, class... A>
std::string ask(const Hook& hook, const char* what, const A&... args) {
    // Calling an empty std::function would throw, so a hook not yet installed is answered here
    // without a log entry.
    if (!hook) return {};
    try {
        return hook(args...);
    } catch (const std::exception& error) {
        VQRLog::Error("DeviceQueries", "{0} failed: {1}", what, error.what());
    } catch (...) {
        VQRLog::Error("DeviceQueries", "{0} failed", what);
    }
    return {};
}

}  // namespace

std::string DeviceQueries::DeviceLang() { return ask(deviceLang, "GetDeviceLang"); }

std::string DeviceQueries::ReadSharedFile(const std::string& name) {
    return ask(readSharedFile, "ReadSDCardFile", name);
}

std::string DeviceQueries::DeviceId() { return ask(deviceId, "GetDeviceID"); }

void DeviceQueries::ResetForTests() {
    deviceLang = nullptr;
    readSharedFile = nullptr;
    deviceId = nullptr;
}
