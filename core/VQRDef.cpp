/*
 * Builds the folder paths and platform names that the client uses from the engine's application
 * paths. InitResSetting computes the three paths of the packaged resources once and stores them,
 * while the functions below it work out their result at each call. Folder paths built here for
 * resources, logs, crashes and databases end with a slash, so a file name can be appended
 * directly. The platform name is part of the resource paths, so packaged and downloaded trees
 * share the same layout in a player.
 */
#include "core/VQRDef.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

#include <fmt/format.h>

#include "core/VQRUtils.h"
#include "engine/services/Application.h"

using engine::Application;
using engine::RuntimePlatform;

namespace {

// Without a data directory the path would name a folder at the file-system root: it is not made.
std::string dataSubfolder(const char* name) {
    // With "/d" as the data directory, "Logs" gives "/d/Logs/". The folder is created at each call
    // if it is missing; a failure isn't reported, and the path is returned all the same.
    std::string path = fmt::format("{0}/{1}/", VQRDef::DataPath(), name);
    if (VQRDef::DataPath().empty()) return path;
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

// Resolves against the current working directory, so the editor paths depend on where the process
// was started.
std::string fullPath(const char* relative) { return std::filesystem::absolute(relative).string(); }

}  // namespace

void VQRDef::InitResSetting() {
    const std::string platform = GetBuildPlatformName();
    const std::string prefix = GetFileProtocol();
    // Cleared first because the default case assigns nothing: on a platform not listed below the
    // three paths end up empty instead of keeping old values.
    appRawPath_.clear();
    appResPath_.clear();
    appResPathNoFileProtocol_.clear();
    switch (Application::platform()) {
        case RuntimePlatform::Android:
            // On Android the assets lie inside the package, and "!/" separates the archive from
            // the entry in it: "/a/b.apk" gives "/a/b.apk!/assets/". The URL form also needs the
            // "jar:" scheme in front.
            appRawPath_ = fmt::format("{0}{1}/", AppPath(), "!/assets");
            appResPath_ = fmt::format("jar:{0}{1}{2}{3}/{4}/", prefix, AppPath(), "!/assets/", ResDir, platform);
            appResPathNoFileProtocol_ = fmt::format("{0}{1}{2}/{3}/", AppPath(), "!/assets/", ResDir, platform);
            break;
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::IPhonePlayer:
            appRawPath_ = StrPath() + "/";
            appResPath_ = fmt::format("{0}{1}/{2}/{3}/", prefix, StrPath(), ResDir, platform);
            appResPathNoFileProtocol_ = fmt::format("{0}/{1}/{2}/", StrPath(), ResDir, platform);
            break;
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
            // The editors read from the project's build output, where the platform folder follows
            // ResBuildDir directly, without ResDir.
            appRawPath_ = fullPath(ProductDir) + "/";
            appResPath_ = prefix + fullPath(ResBuildDir) + "/" + platform + "/";
            appResPathNoFileProtocol_ = fullPath(ResBuildDir) + "/" + platform + "/";
            break;
        default:
            break;
    }
}

std::string VQRDef::GetBuildPlatformName() {
    switch (Application::platform()) {
        case RuntimePlatform::OSXPlayer: return "OSX";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Android: return "Android";
        // Both editors end up here too, so the macOS editor also works with the "Windows" resource
        // folder.
        default: return "Windows";
    }
}

std::string VQRDef::GetFileProtocol() {
    const RuntimePlatform platform = Application::platform();
    const bool windows = platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::WindowsPlayer;
    // A Windows path starts with a drive letter and needs the third slash; elsewhere the absolute
    // path brings its own leading slash.
    return windows ? "file:///" : "file://";
}

std::string VQRDef::GetSdkLang() {
    static const std::unordered_map<std::string, std::string> locales = {
        {"zh_tw", "zh_TW"}, {"zh_cn", "zh_TW"}, {"de_de", "de_DE"}, {"fr_fr", "fr_FR"}, {"ja_jp", "ja_JP"},
        {"ko_kr", "ko_KR"}, {"ru_ru", "ru_RU"}, {"es_es", "es_ES"}, {"tr_tr", "tr_TR"},
    };
    // The match is exact and the keys are lower case. Simplified Chinese shares zh_TW with
    // Traditional, and a language that isn't in the table gives "en_EN".
    const auto found = locales.find(VQRUtils::GetGameLang());
    return found == locales.end() ? "en_EN" : found->second;
}

std::string VQRDef::PkgName() { return Application::identifier(); }
std::string VQRDef::AppPath() { return Application::dataPath(); }
std::string VQRDef::StrPath() { return Application::streamingAssetsPath(); }
std::string VQRDef::DataPath() { return Application::persistentDataPath(); }
std::string VQRDef::DatabasePath() { return dataSubfolder("Databases"); }
std::string VQRDef::LogPath() { return dataSubfolder("Logs"); }
std::string VQRDef::CrashPath() { return dataSubfolder("Crashes"); }
// In a player this same tail follows both StrPath and DataPath, so one relative name fits the
// packaged and the downloaded tree.
std::string VQRDef::RelativeResPath() { return fmt::format("{0}/{1}/", ResDir, GetBuildPlatformName()); }

// Only composes the path; unlike the log and crash folders, this one isn't created here.
std::string VQRDef::DataResPathNoFileProtocol() {
    return fmt::format("{0}/{1}/{2}/", DataPath(), ResDir, GetBuildPlatformName());
}

std::string VQRDef::DataResPath() { return GetFileProtocol() + DataResPathNoFileProtocol(); }
