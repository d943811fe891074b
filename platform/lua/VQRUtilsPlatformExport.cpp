/*
 * Adds device, clipboard, login-event and escaping functions to a VQRUtils class object supplied
 * by the caller, as statics that need no instance.
 */
#include "platform/lua/VQRUtilsPlatformExport.h"

#include <string_view>

void VQRUtilsPlatformExport::Add(LuaClass<VQRUtils>& utils) {
    // IsFirstStart is a static property, so scripts read it without a call. LogGameLoginEvent gets
    // true when its last argument is left out.
    utils.Static("Is32Bit", &VQRUtils::Is32Bit)
        .Static("Is64Bit", &VQRUtils::Is64Bit)
        .Static("IsIPhoneX", &VQRUtils::IsIPhoneX)
        .Static("IsPad", &VQRUtils::IsPad)
        .Static("QuitGame", &VQRUtils::QuitGame)
        .Static("TimeStamp", &VQRUtils::TimeStamp)
        .Static("GetNowTicks", &VQRUtils::GetNowTicks)
        .Static("GetNetworkStatus", &VQRUtils::GetNetworkStatus)
        .Static("CopyToClipboard", &VQRUtils::CopyToClipboard)
        .StaticProperty("IsFirstStart", &VQRUtils::IsFirstStart)
        .Static("LogGameLoginEvent", &VQRUtils::LogGameLoginEvent, LuaDefaults(true))
        .Static("EscapeDataString", &VQRUtils::EscapeDataString, LuaDefaults(std::string_view()));
}
