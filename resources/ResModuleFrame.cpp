/*
 * Drives the resource subsystem from the scene: each frame it runs the loader clean-up check, the
 * download steps and the audio hook, and on reset it tears the parts down in a fixed order. Awake
 * and OnDestroy maintain the static instance whose tasks and groups Reset clears, though Reset
 * also works without one. Other methods pass calls on to the loaders or manage the bundle requests
 * that SetSpecialClearAB parks and ClearSpecialLoadFailAB empties out.
 */
#include "resources/ResModule.h"

#include "engine/bundle/AssetBundle.h"
#include "resources/ResModuleHooks.h"
#include "resources/ShaderCache.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/web/WebManager.h"

void ResModule::Awake() { _instance = this; }

void ResModule::OnDestroy() {
    // An older component destroyed after a newer one woke must not clear the newer instance.
    if (_instance == this) _instance = nullptr;
}

void ResModule::Update() {
    AbstractLoader::CheckGCCollect();
    AbstractDownloader::FinishHashedDownloads();
    AbstractDownloader::CheckDownloadProgress();
    ResModuleHooks::Call(ResModuleHooks::Get().audioManagerUpdate);
}

// Stopped tasks call no callbacks. The preloads are only forgotten: disposing every loader
// below ends their references.
void ResModule::Reset() {
    if (_instance != nullptr) {
        _instance->StopAllCoroutines();
        _instance->ReleasePreloadLoaders();
        // Stopped group tasks never reach their own erase calls; left in place, their entries
        // would keep DownloadABsAsync from starting those groups again.
        _instance->ReleaseDownloads();
    }
    const ResModuleHooks& hooks = ResModuleHooks::Get();
    ShaderCache::Clear();
    ResModuleHooks::Call(hooks.htmlDeviceRelease);
    ResModuleHooks::Call(hooks.audioManagerReset);
    ResModuleHooks::Call(hooks.fontInitReset);
    ReleaseOnDestroy::ClearAll();
    AbstractDownloader::ReleaseAll();
    AbstractLoader::ReleaseAll();
    WebManager::Reset();
}

void ResModule::Run() { AbstractLoader::InitDisposeThreshold(); }

void ResModule::ReleaseByDependency(const std::optional<Dependency>& dependency) {
    AbstractLoader::ReleaseByDependency(dependency);
}

void ResModule::ForceDisposeByDependency(const std::optional<Dependency>& dependency) {
    AbstractLoader::ForceDisposeByDependency(dependency);
}

void ResModule::ForceGCCollect() { AbstractLoader::ForceGCCollect(); }

void ResModule::SetSpecialClearAB(std::shared_ptr<engine::AssetBundleCreateRequest> request, const std::string& path) {
    // Both lists grow together, so an index names the same request in each.
    _specialClearAB.push_back(std::move(request));
    _specialClearABLogPath.push_back(path);
}

std::string ResModule::ClearSpecialLoadFailAB() {
    for (const auto& request : _specialClearAB) {
        if (request == nullptr || !request->isDone()) continue;
        if (const auto bundle = request->assetBundle()) bundle->Unload(true);
    }
    _specialClearAB = {};
    _specialClearABLogPath = {};
    return "succ";
}
