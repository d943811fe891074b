#pragma once
#include <functional>
#include <string>

// What the framework asks the device through the Java bridge. The platform layer installs the
// hooks; until then, and whenever a hook fails, every answer is empty.
struct DeviceQueries {
    using DeviceLangHook = std::function<std::string()>;
    using ReadSharedFileHook = std::function<std::string(const std::string& name)>;
    using DeviceIdHook = std::function<std::string()>;

    inline static DeviceLangHook deviceLang;
    inline static ReadSharedFileHook readSharedFile;
    inline static DeviceIdHook deviceId;

    // The device's language code as the bridge reports it (not yet lower-cased).
    static std::string DeviceLang();
    // The text of a file on shared storage; empty when it is missing.
    static std::string ReadSharedFile(const std::string& name);
    // The device id the bridge reports; a secret, never to be logged in the clear.
    static std::string DeviceId();

    static void ResetForTests();
};
