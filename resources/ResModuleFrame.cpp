#include "resources/ResModule.h"

#include "engine/bundle/AssetBundle.h"
#include "resources/AbstractLoader.h"

void ResModule::Awake() { _instance = this; }

void ResModule::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ResModule::Update() { AbstractLoader::CheckGCCollect(); }

void ResModule::Reset() {
    if (_instance != nullptr) _instance->StopAllCoroutines();
    AbstractLoader::ReleaseAll();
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
