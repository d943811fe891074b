#include "platform/lua/VQRUtilsPlatformExport.h"

#include <optional>
#include <string>

void VQRUtilsPlatformExport::Add(LuaClass<VQRUtils>& utils) {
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
        .Static("LogGameLoginEvent",
                [](const std::string& desc, int stageId, std::optional<bool> simple) {
                    VQRUtils::LogGameLoginEvent(desc, stageId, simple.value_or(true));
                })
        .Static("EscapeDataString", [](std::optional<std::string> text) { return VQRUtils::EscapeDataString(text.value_or("")); });
}
