/*
 * Turns a language choice into one the client supports, and passes the configuration's addresses
 * through to the scripts. The choice comes from the shared file, then the stored preference, then
 * the device. GetGameLang resolves it against the supported list and caches the result in
 * VQRCore::GameLang, while the two code getters return the raw choice, unresolved and uncached.
 */
#include "core/VQRUtils.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/DeviceQueries.h"
#include "core/VQRConf.h"
#include "core/VQRCore.h"
#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"

namespace {

// Changes only A to Z, whatever the locale, so the bytes of non-ASCII text stay as they are.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::string deviceLang() { return lowerAscii(DeviceQueries::DeviceLang()); }

// "zh_cn" gives "zh_", a code without "_" is taken whole: "zh" gives "zh_".
std::string familyOf(const std::string& lang) { return lang.substr(0, lang.find('_')) + "_"; }

// The first supported entry of the same family, in the order of config.json; empty when none.
std::string firstOfFamily(const std::string& lang) {
    const std::string family = familyOf(lang);
    for (const std::string& entry : VQRConf::SupportLangs()) {
        if (entry.find(family) != std::string::npos) return entry;
    }
    return {};
}

// The special mapping is applied once, and its result must still pass the checks below. With no
// mapping and "zh_cn" as the only "zh_" entry, "zh_tw" fails the exact match and ends as "zh_cn";
// a code with no family match gives LangEN.
std::string resolveGameLang(std::string candidate) {
    const OrderedStringSet& supported = VQRConf::SupportLangs();
    if (candidate.empty() || supported.empty()) return VQRDef::LangEN;
    const auto special = VQRConf::SpecialLangs().find(candidate);
    if (special != VQRConf::SpecialLangs().end()) candidate = special->second;
    if (supported.Contains(candidate)) return candidate;
    const std::string sameFamily = firstOfFamily(candidate);
    return sameFamily.empty() ? VQRDef::LangEN : sameFamily;
}

}  // namespace

std::string VQRUtils::GetGameLang() {
    // A filled cache wins, so a newly stored choice has no effect here until GameLang is emptied.
    if (VQRCore::GameLang.empty()) {
        std::string candidate = GetSetLang();
        if (candidate.empty()) candidate = deviceLang();
        VQRCore::GameLang = resolveGameLang(std::move(candidate));
    }
    return VQRCore::GameLang;
}

bool VQRUtils::IsArabicLang() {
    const std::string lang = GetGameLang();
    return lang.size() >= 2 && lowerAscii(lang.substr(0, 2)) == "ar";
}

bool VQRUtils::IsKo() { return GetGameLang() == "ko_kr"; }

// Unlike resolveGameLang, this does not consult the special mappings.
bool VQRUtils::IsSupportLang(const std::string& lang) {
    const OrderedStringSet& supported = VQRConf::SupportLangs();
    if (supported.empty() || lang.empty()) return false;
    return supported.Contains(lang) || !firstOfFamily(lang).empty();
}

bool VQRUtils::IsSupportDeviceLang() {
    const std::string lang = deviceLang();
    return !lang.empty() && IsSupportLang(lang);
}

std::string VQRUtils::GetSetLang() {
    std::string fromFile = DeviceQueries::ReadSharedFile(fmt::format(VQRDef::LangFormat, VQRDef::PkgName()));
    if (!fromFile.empty()) return fromFile;
    return engine::PlayerPrefs::GetString(VQRDef::PrefLangKey, "");
}

// May return a code the client does not support, since neither the list nor the family fallback is
// applied.
std::string VQRUtils::GetGameLangCode() {
    std::string lang = GetSetLang();
    if (lang.empty()) lang = deviceLang();
    return lang.empty() ? VQRDef::LangEN : lang;
}

// Follows the device alone and ignores the player's stored choice.
std::string VQRUtils::GetTransLangCode() {
    const std::string lang = deviceLang();
    return lang.empty() ? VQRDef::LangEN : lang;
}

bool VQRUtils::IsTest() { return VQRConf::IsTest(); }
std::string VQRUtils::VersionCheckUrl() { return VQRConf::VersionCheckUrl(); }
std::string VQRUtils::CdnUrl() { return VQRConf::CdnUrl(); }
std::string VQRUtils::AvatarUrl() { return VQRConf::AvatarUrl(); }
std::string VQRUtils::ChatResUrl() { return VQRConf::ChatResUrl(); }
std::string VQRUtils::UploadUrl() { return VQRConf::UploadUrl(); }
void VQRUtils::SetCdnUrl(const std::string& url) { VQRConf::SetCdnUrl(url); }
