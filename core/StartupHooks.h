#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

// The steps of subsystems above the core that the start-up and restart sequences call. The
// composition root fills them in; VQRApp and VQRCore call them in their fixed order, and an empty
// hook does nothing, so the core runs before the other subsystems exist.
struct StartupHooks {
    using Step = std::function<void()>;

    // Reset, in call order around the core's own steps.
    Step resModuleReset, sdkReset, notificationReset, httpRequestReset, luaManagerReset, projectorShadowReset,
        sceneUtilsReset;
    // Run, in call order around the core's own steps.
    Step resModuleRun, sdkRun, notificationRun, luaManagerRun, loadSfxObj, urpReloadAsset, shaderCacheInitialize;
    std::function<void(engine::GameObject* appObject)> fontInitialize;
    // Inside VQRCore.Run.
    Step checkPkgUpdate, reloadManifest;
    // VQRCore.SetLazyDownload: the marker of one resource entry.
    std::function<void(const std::string& version, const nlohmann::ordered_json& entry)> setLazyDownload;

    Step crashHandlerSetup;
    Step showLoading, closeAllScreens, clearSpriteAnimationAtlasCache;
    Step luaStartInit;
    std::function<bool()> hasInterpreter;
    std::function<void(const std::string& chunk)> runLuaChunk;
    std::function<void(const std::string& desc, int stageId, bool simple)> logGameLoginEvent;

    static StartupHooks& Get() {
        static StartupHooks hooks;
        return hooks;
    }

    static void Call(const Step& step) {
        if (step) step();
    }
    // Reports a numbered login stage through logGameLoginEvent, when it is set.
    static void ReportStage(const char* desc, int stageId, bool simple = true) {
        const auto& report = Get().logGameLoginEvent;
        if (report) report(desc, stageId, simple);
    }
};
