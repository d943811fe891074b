#include "core/lua/export/VQRUtilsLangExport.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/LuaByteBuffer.h"

namespace {

void addLanguage(LuaClass<VQRUtils>& utils) {
    utils.Static("GetGameLang", &VQRUtils::GetGameLang)
        .Static("IsArabicLang", &VQRUtils::IsArabicLang)
        .Static("IsKo", &VQRUtils::IsKo)
        .Static("IsSupportLang", [](std::optional<std::string> lang) { return VQRUtils::IsSupportLang(lang.value_or("")); })
        .Static("IsSupportDeviceLang", &VQRUtils::IsSupportDeviceLang)
        .Static("GetSetLang", &VQRUtils::GetSetLang)
        .Static("GetGameLangCode", &VQRUtils::GetGameLangCode)
        .Static("GetTransLangCode", &VQRUtils::GetTransLangCode);
}

void addConfiguration(LuaClass<VQRUtils>& utils) {
    utils.Static("IsTest", &VQRUtils::IsTest)
        .Static("VersionCheckUrl", &VQRUtils::VersionCheckUrl)
        .Static("CdnUrl", &VQRUtils::CdnUrl)
        .Static("AvatarUrl", &VQRUtils::AvatarUrl)
        .Static("ChatResUrl", &VQRUtils::ChatResUrl)
        .Static("UploadUrl", &VQRUtils::UploadUrl)
        .Static("SetCdnUrl", [](std::optional<std::string> url) { VQRUtils::SetCdnUrl(url.value_or("")); })
        .Static("GetReviewVersion", &VQRUtils::GetReviewVersion)
        .Static("Str2Byte", [](std::string_view text) { return LuaByteBuffer(VQRUtils::Str2Byte(text)); });
}

}  // namespace

void VQRUtilsLangExport::Add(LuaClass<VQRUtils>& utils) {
    addLanguage(utils);
    addConfiguration(utils);
}
