#include <string>

#include "app/SubsystemWiring.h"
#include "core/DeviceQueries.h"
#include "platform/LoginStages.h"
#include "platform/VQRNotification.h"
#include "platform/VQRSDK.h"
#include "platform/keyboard/KeyboardHooks.h"
#include "platform/lua/PlatformExports.h"

// The bridge and the notification service are scene singletons; the core's device queries and
// login stages go through the bridge, and so do the soft keyboard's messages.
void WirePlatform(StartupHooks& hooks) {
    PlatformExports::Register();
    ConnectKeyboard();
    hooks.sdkReset = [] {
        if (VQRSDK* sdk = VQRSDK::Instance()) sdk->Reset();
    };
    hooks.sdkRun = [] {
        if (VQRSDK* sdk = VQRSDK::Instance()) sdk->Run();
    };
    hooks.notificationReset = [] {
        if (VQRNotification* notification = VQRNotification::Instance()) notification->Reset();
    };
    hooks.notificationRun = [] {
        if (VQRNotification* notification = VQRNotification::Instance()) notification->Run();
    };
    hooks.logGameLoginEvent = &loginstages::Report;
    DeviceQueries::deviceLang = &VQRSDK::GetDeviceLang;
    DeviceQueries::readSharedFile = &VQRSDK::ReadSDCardFile;
    DeviceQueries::deviceId = [] {
        VQRSDK* sdk = VQRSDK::Instance();
        return sdk != nullptr ? sdk->GetDeviceID() : std::string();
    };
}
