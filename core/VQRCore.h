#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// The core scene component: the engine settings of every (re)start and the caches that live
// until the next one.
class VQRCore : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(VQRCore)
public:
    static constexpr const char* VERSION_FILE = "version.json";
    static constexpr const char* VERSION_FILE_32 = "version_32.json";
    static constexpr const char* CONFIG_FILE = "config.json";

    // Empty until the language is resolved; emptied at every (re)start so it is resolved afresh.
    inline static std::string GameLang;
    // The right-to-left switch read by the text components.
    inline static bool IsArabic = false;
    inline static std::int32_t DeviceID2Int = 0;
    inline static std::int64_t DeviceID2Long = 0;

    static VQRCore* Instance() { return instance_.get(); }
    static int FrameRate();

    void Awake() override { instance_ = this; }

    // The engine settings every (re)start applies.
    void Reset();
    // The core start-up work: upgrade reconciliation, manifest, config.json, language, device log.
    void Run();
    void InitEngineConfig();
    // The upgrade reconciliation of the data resource tree; the resource subsystem provides it.
    static void CheckPkgUpdate();
    // Stores the lazy-download marker of one resource entry (not saved to disk here).
    static void SetLazyDownload(const std::string& version, const nlohmann::ordered_json& entry);
    void ReloadManifest();
    void CheckArabic(const std::string& lang);

    // Cached lookups of the UI roots by tag; a failed lookup is retried on the next read.
    engine::GameObject* loadingUIRoot();
    engine::GameObject* uiCanvas();
    engine::Component* loading3DUIRoot();

    // The device id as the device log shows it: all but the last four characters hidden.
    static std::string MaskedDeviceId(const std::string& id);

private:
    void LogDeviceInfo();

    inline static engine::Ref<VQRCore> instance_;
    engine::Ref<engine::GameObject> loadingUIRoot_;
    engine::Ref<engine::GameObject> uiCanvas_;
    engine::Ref<engine::Component> loading3DUIRoot_;
};
