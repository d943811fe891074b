/*
 * Binds static functions of VQRUtils into the Lua class under the names they have in C++. Add
 * passes one LuaClass by reference through both helpers, so their chained Static calls extend the
 * same binding.
 */
#include "core/lua/export/VQRUtilsLangExport.h"

#include <string>
#include <string_view>

#include "core/LuaByteBuffer.h"

namespace {

void addLanguage(LuaClass<VQRUtils>& utils) {
    // IsSupportLang can be called from a script without its argument: LuaDefaults then fills in an
    // empty std::string.
    utils.Static("GetGameLang", &VQRUtils::GetGameLang)
        .Static("IsArabicLang", &VQRUtils::IsArabicLang)
        .Static("IsKo", &VQRUtils::IsKo)
        .Static("IsSupportLang", &VQRUtils::IsSupportLang, LuaDefaults(std::string()))
        .Static("IsSupportDeviceLang", &VQRUtils::IsSupportDeviceLang)
        .Static("GetSetLang", &VQRUtils::GetSetLang)
        .Static("GetGameLangCode", &VQRUtils::GetGameLangCode)
        .Static("GetTransLangCode", &VQRUtils::GetTransLangCode);
}

void addConfiguration(LuaClass<VQRUtils>& utils) {
    // Str2Byte goes through a lambda because its result is wrapped in a LuaByteBuffer before it
    // reaches Lua; the other entries are bound directly.
    utils.Static("IsTest", &VQRUtils::IsTest)
        .Static("VersionCheckUrl", &VQRUtils::VersionCheckUrl)
        .Static("CdnUrl", &VQRUtils::CdnUrl)
        .Static("AvatarUrl", &VQRUtils::AvatarUrl)
        .Static("ChatResUrl", &VQRUtils::ChatResUrl)
        .Static("UploadUrl", &VQRUtils::UploadUrl)
        .Static("SetCdnUrl", &VQRUtils::SetCdnUrl, LuaDefaults(std::string()))
        .Static("GetReviewVersion", &VQRUtils::GetReviewVersion)
        .Static("Str2Byte", [](std::string_view text) { return LuaByteBuffer(VQRUtils::Str2Byte(text)); });
}

}  // namespace

void VQRUtilsLangExport::Add(LuaClass<VQRUtils>& utils) {
    addLanguage(utils);
    addConfiguration(utils);
}
