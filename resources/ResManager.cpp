/*
 * Fronts the loader classes: each load gets a loader for a path or URL, attaches a callback where
 * the caller may pass one, then starts it. Loads without a callback read the loader's result
 * straight after Start. Loads with one go through LoadWith, LoadAllWith or TryLoadRes, which look
 * the loader up again in the cache before reporting. The remaining functions pass their work to
 * ResModule, ShaderCache or AbstractLoader.
 */
#include "resources/ResManager.h"

#include "engine/bundle/Asset.h"
#include "engine/services/Debug.h"
#include "resources/ResModule.h"
#include "resources/ShaderCache.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "resources/loaders/AssetsLoader.h"

namespace {

// Every load reports the loader that holds the caller's reference: the one in the Cache pool,
// also when the loader in hand was abandoned for an equal one.
template <class L>
void FinishThroughCache(const std::string& path, const engine::AssetType& type, const LoadDelegate& callback,
                        bool isSuccess) {
    if (!callback) return;
    // isSuccess is passed on as the loader gave it; if the pool has no entry, the asset and the
    // loader are both null.
    const auto cached = AbstractLoader::GetCacheLoader<L>(path, &type);
    const auto asset = cached ? cached->ResultObject() : nullptr;
    callback(isSuccess, asset, cached);
}

std::vector<ResManager::Object> ItemsOf(const AbstractLoader::Result& result) {
    // A null result and one that is not an AssetArray both fail the cast and give an empty list,
    // so callers need no null check.
    const auto array = std::dynamic_pointer_cast<engine::AssetArray>(result);
    if (!array) return {};
    return {array->items().begin(), array->items().end()};
}

void LoadAllWith(const std::string& path, const engine::AssetType& type, LoaderMode mode,
                 ResManager::LoadAllDelegate callback) {
    const auto loader = AssetsLoader::Loader(path, &type, mode);
    if (!loader) {
        if (callback) callback(false, {}, nullptr);
        return;
    }
    // type is captured by reference, so the AssetType object must outlive an asynchronous load;
    // path and callback are copied into the lambda.
    loader->AddCallback([path, &type, callback](bool isSuccess, const AbstractLoader::Result&) {
        if (!callback) return;
        const auto cached = AbstractLoader::GetCacheLoader<AssetsLoader>(path, &type);
        callback(isSuccess, cached ? ItemsOf(cached->ResultObject()) : std::vector<ResManager::Object>{}, cached);
    });
    loader->Start();
}

void LoadWith(const std::string& path, const engine::AssetType& type, LoaderMode mode, LoadDelegate callback) {
    const auto loader = AssetLoader::Loader(path, &type, mode);
    if (!loader) {
        // With no loader to run, the callback fires at once with failure, so a caller waiting on
        // it is not left hanging.
        if (callback) callback(false, nullptr, nullptr);
        return;
    }
    loader->AddCallback([path, &type, callback](bool isSuccess, const AbstractLoader::Result&) {
        FinishThroughCache<AssetLoader>(path, type, callback, isSuccess);
    });
    // Start comes after AddCallback because a synchronous load reports before this call returns,
    // so the callback must already be in place.
    loader->Start();
}

}  // namespace

ResManager::Object ResManager::LoadAsset(const std::string& path, const engine::AssetType& type) {
    const auto loader = AssetLoader::Loader(path, &type, LoaderMode::Sync);
    if (!loader) return nullptr;
    loader->Start();
    return loader->ResultObject();
}

void ResManager::LoadAsset(const std::string& path, const engine::AssetType& type, LoadDelegate callback) {
    LoadWith(path, type, LoaderMode::Sync, std::move(callback));
}

void ResManager::LoadAssetAsync(const std::string& path, const engine::AssetType& type, LoadDelegate callback) {
    LoadWith(path, type, LoaderMode::Async, std::move(callback));
}

std::vector<ResManager::Object> ResManager::LoadAllAssets(const std::string& path, const engine::AssetType& type) {
    const auto loader = AssetsLoader::Loader(path, &type, LoaderMode::Sync);
    if (!loader) return {};
    loader->Start();
    return ItemsOf(loader->ResultObject());
}

void ResManager::LoadAllAssets(const std::string& path, const engine::AssetType& type, LoadAllDelegate callback) {
    LoadAllWith(path, type, LoaderMode::Sync, std::move(callback));
}

void ResManager::LoadAllAssetsAsync(const std::string& path, const engine::AssetType& type,
                                    LoadAllDelegate callback) {
    LoadAllWith(path, type, LoaderMode::Async, std::move(callback));
}

void ResManager::TryLoadAsset(const std::string& path, LoadDelegate callback) {
    TryLoadRes(ResModule::GetABUrl(path, false), std::move(callback));
}

void ResManager::TryLoadRes(const std::string& abUrl, LoadDelegate callback) {
    const auto loader = AssetBundleLoader::Loader(abUrl, LoaderMode::Async);
    if (!loader) {
        if (callback) callback(false, nullptr, nullptr);
        return;
    }
    loader->AddCallback([abUrl, callback](bool isSuccess, const AbstractLoader::Result&) {
        const auto cached = AbstractLoader::GetCacheLoader<AssetBundleLoader>(abUrl, &engine::AssetType::AssetBundle);
        // Gives back the reference this load took, since a warm-up hands out no asset. The local
        // cached pointer still holds the loader object for the callback that follows.
        if (cached) cached->Release();
        if (callback) callback(isSuccess, nullptr, cached);
    });
    loader->Start();
}

void ResManager::AddDownloadProgressCallback(const std::string& key, DownloadResProgressDelegate callback) {
    // Without a ResModule the listener is dropped and the caller is not told.
    if (ResModule* module = ResModule::Instance()) module->AddDownloadProgressCallback(key, std::move(callback));
}

void ResManager::DelDownloadProgressCallback(const std::string& key) {
    if (ResModule* module = ResModule::Instance()) module->DelDownloadProgressCallback(key);
}

void ResManager::PreloadABsAsync(LoadDelegate callback) {
    // The module takes over the callback here; the failure report below runs only when there is no
    // module, so the two paths never both use it.
    if (ResModule* module = ResModule::Instance()) return module->PreloadABsAsync(std::move(callback));
    if (callback) callback(false, nullptr, nullptr);
}

void ResManager::PreloadShaders() { ShaderCache::Initialize(); }

void ResManager::ForceGCCollect() { AbstractLoader::ForceGCCollect(); }

void ResManager::DisposeUnusedLoaders() { AbstractLoader::DisposeUnusedLoaders(); }

void ResManager::GetAllABUrls(const std::vector<std::string>& paths) {
    ResModule::GetAllABUrls(paths, false);
    engine::Debug::Log("================================");
}
