/*
 * Applies the engine settings for a start and runs the core start-up steps in a fixed order. Reset
 * sets frame rate, loading priority, sleep and lighting, and clears the cached language and device
 * numbers. Run then calls the package update hook, reloads the manifest and reads config.json,
 * reporting a stage after each, before it settles the text direction and logs paths and device
 * data. Update and manifest work is reached through StartupHooks, so this code doesn't depend on
 * the resource subsystem directly. The UI root getters are separate, lazily filled caches.
 */
#include "core/VQRCore.h"

#include <nlohmann/json.hpp>

#include "core/FileUtils.h"
#include "core/StartupHooks.h"
#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "core/VQRUtils.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Screen.h"
#include "engine/services/SystemInfo.h"

using engine::Application;
using engine::SystemInfo;

namespace {

constexpr const char* kTag = "Core";
constexpr const char* kManifestBanner = "=============================== RELOAD {0} MANIFEST ===============================";
constexpr const char* kDeviceBanner = "=============================== DEVICE INFO ===============================";

// Looks an object up by tag while the cached one is missing or destroyed.
engine::GameObject* cachedByTag(engine::Ref<engine::GameObject>& cache, const char* tag) {
    if (!cache) cache = engine::GameObject::FindWithTag(tag);
    return cache.get();
}

}  // namespace

// The log file leaves the device with error reports: keep only enough of the id to tell devices apart.
std::string VQRCore::MaskedDeviceId(const std::string& id) {
    constexpr size_t kShown = 4;
    // An id of four characters or fewer is hidden completely; showing its last four would reveal
    // all of it. A longer one keeps its length: "abcdef1234" becomes "******1234".
    if (id.size() <= kShown) return std::string(id.size(), '*');
    return std::string(id.size() - kShown, '*') + id.substr(id.size() - kShown);
}

// Reads the engine's current target, which can differ from VQRDef::FrameRate once something has
// changed it after Reset.
int VQRCore::FrameRate() { return Application::targetFrameRate(); }

void VQRCore::Reset() {
    Application::setTargetFrameRate(VQRDef::FrameRate);
    // IsArabic isn't cleared here; it keeps its old value until CheckArabic assigns it during Run.
    GameLang.clear();
    DeviceID2Int = 0;
    DeviceID2Long = 0;
    Application::backgroundLoadingPriority = engine::ThreadPriority::Low;
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
    // Fog off and one flat grey ambient colour (0.6 in each channel) replace whatever lighting a
    // scene set before the restart.
    engine::RenderSettings::fog = false;
    engine::RenderSettings::ambientMode = engine::AmbientMode::Flat;
    engine::RenderSettings::ambientSkyColor = engine::Color{0.6f, 0.6f, 0.6f, 1};
}

// A stage is reported only after its step has returned, so the last number shows how far the start
// came: 11 without 12 means that InitEngineConfig didn't finish.
void VQRCore::Run() {
    CheckPkgUpdate();
    StartupHooks::ReportStage("CheckPkgUpdate", 10);
    ReloadManifest();
    StartupHooks::ReportStage("ReloadManifest", 11);
    InitEngineConfig();
    StartupHooks::ReportStage("InitEngineConfig", 12);
    // Resolved after config.json has been read; the same string then goes to CheckArabic and into
    // the log line.
    const std::string lang = VQRUtils::GetGameLang();
    CheckArabic(lang);
    VQRLog::Info(kTag, "Run App On Platform: {0}, Game Language: {1}, IsLoadAssetBundle: {2}",
                 VQRDef::GetBuildPlatformName(), lang, true);
    VQRLog::Info(kTag, "[Resource AppRawPath]: {0}", VQRDef::AppRawPath());
    VQRLog::Info(kTag, "[Resource AppResPath]: {0}", VQRDef::AppResPath());
    VQRLog::Info(kTag, "[Resource AppResPathNoFileProtocol]: {0}", VQRDef::AppResPathNoFileProtocol());
    VQRLog::Info(kTag, "[Resource DataResPath]: {0}", VQRDef::DataResPath());
    VQRLog::Info(kTag, std::string(80, '='));
    LogDeviceInfo();
}

void VQRCore::CheckPkgUpdate() { StartupHooks::Call(StartupHooks::Get().checkPkgUpdate); }

void VQRCore::SetLazyDownload(const std::string& version, const nlohmann::ordered_json& entry) {
    // Without a registered hook the call does nothing, and the marker isn't stored.
    const auto& hook = StartupHooks::Get().setLazyDownload;
    if (hook) hook(version, entry);
}

// Empty text is passed on as well: InitConfig then only puts the default server bases back.
void VQRCore::InitEngineConfig() { VQRConf::InitConfig(FileUtils::ReadResString(CONFIG_FILE)); }

void VQRCore::ReloadManifest() {
    // The same banner is logged before and after the hook, so the lines that the reload writes
    // stand between two markers in the log.
    VQRLog::Info(kTag, kManifestBanner, VQRDef::GetBuildPlatformName());
    StartupHooks::Call(StartupHooks::Get().reloadManifest);
    VQRLog::Info(kTag, kManifestBanner, VQRDef::GetBuildPlatformName());
}

// The language argument is not consulted: the stored switch wins, else the game language decides.
void VQRCore::CheckArabic(const std::string&) {
    // A stored value above 0 forces right-to-left text. A stored 0 doesn't force it off: with an
    // Arabic game language the result is still true.
    IsArabic = engine::PlayerPrefs::GetInt("__is_arabic__", 0) > 0 || VQRUtils::IsArabicLang();
}

void VQRCore::LogDeviceInfo() {
    // An ordered_json keeps the insertion order, so the log shows the fields in the order written
    // here; a plain json object would sort them by key.
    nlohmann::ordered_json info;
    info["system info"] = SystemInfo::deviceModel;
    info["device type"] = engine::ToString(SystemInfo::deviceType);
    info["os version"] = SystemInfo::operatingSystem;
    info["device unique identifier"] = MaskedDeviceId(SystemInfo::deviceUniqueIdentifier);
    info["graphics device type"] = engine::ToString(SystemInfo::graphicsDeviceType);
    info["graphics device version"] = SystemInfo::graphicsDeviceVersion;
    info["graphics memory size"] = SystemInfo::graphicsMemorySize;
    info["graphics multi threaded"] = SystemInfo::graphicsMultiThreaded;
    info["graphics shader level"] = SystemInfo::graphicsShaderLevel;
    info["max texture size"] = SystemInfo::maxTextureSize;
    info["npot support"] = engine::ToString(SystemInfo::npotSupport);
    info["processor count"] = SystemInfo::processorCount;
    info["processor frequency"] = SystemInfo::processorFrequency;
    info["processor type"] = SystemInfo::processorType;
    info["system memory size"] = SystemInfo::systemMemorySize;
    info["screen width"] = engine::Screen::width;
    info["screen height"] = engine::Screen::height;
    info["screen dpi"] = engine::Screen::dpi;
    engine::Debug::Log(kDeviceBanner);
    // Called without an indent, dump gives the whole report as a single line between the two
    // banners.
    engine::Debug::Log(info.dump());
    engine::Debug::Log(kDeviceBanner);
}

engine::GameObject* VQRCore::loadingUIRoot() { return cachedByTag(loadingUIRoot_, "LNgui"); }
engine::GameObject* VQRCore::uiCanvas() { return cachedByTag(uiCanvas_, "UICanvas"); }

// Caches the UIRoot component instead of its object. If the tagged object or its component isn't
// found, the cache stays empty and the result is null, so callers have to check it.
engine::Component* VQRCore::loading3DUIRoot() {
    if (!loading3DUIRoot_) {
        if (engine::GameObject* root = engine::GameObject::FindWithTag("LNgui3D")) {
            loading3DUIRoot_ = root->GetComponent("UIRoot");
        }
    }
    return loading3DUIRoot_.get();
}
