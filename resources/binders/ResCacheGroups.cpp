/*
 * Passes preload, release and download requests on to the ResModule instance and the loader cache,
 * turning asset paths into bundle URLs where needed. A single asset is loaded through ResManager
 * and its reference is given back straight after the callback; asynchronous batches go to the
 * module under a group name, which ReleasePreload and CancelDownload use later. When there is no
 * module instance, batch preloads and downloads report failure through their callback, while
 * ReleasePreload and CancelDownload do nothing. The other releases work directly on cached loaders
 * and skip what is not cached.
 */
#include "core/VQRLog.h"
#include "engine/threads/ThreadPool.h"
#include "resources/ResManager.h"
#include "resources/ResModule.h"
#include "resources/binders/ResCache.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetLoader.h"

using engine::AssetType;

void ResCache::PreloadAsset(const std::string& path, const AssetType& kind, LoadDelegate cb) {
    ResManager::LoadAssetAsync(path, kind, [cb](bool, const Object& asset, const std::shared_ptr<AbstractLoader>& loader) {
        // Without a loader there is no reference to give back, so the failure is reported and the
        // release below is skipped.
        if (!loader) {
            if (cb) cb(false, nullptr, nullptr);
            return;
        }
        // Success is judged by the asset, not by the flag the load reports, which is ignored. The
        // callback runs before the release, so the loader still carries this load's reference
        // while the callback uses it.
        if (cb) cb(asset != nullptr, asset, loader);
        // Only the unused list keeps it now, until the periodic clean-up.
        loader->Release();
    });
}

// The atlas is requested as a GameObject template, the same kind SetUISprite and SetSprite load.
// SetImageByAtlas asks for AssetType::SpriteAtlas instead.
void ResCache::PreloadSpriteAtlas(const std::string& path, LoadDelegate cb) { PreloadAsset(path, AssetType::GameObject, std::move(cb)); }

void ResCache::PreloadGameObject(const std::string& path, LoadDelegate cb) { PreloadAsset(path, AssetType::GameObject, std::move(cb)); }

void ResCache::PreloadAssetsSync(const std::vector<std::string>& paths, LoadDelegate cb) {
    ResModule* module = ResModule::Instance();
    if (!module) {
        if (cb) cb(false, nullptr, nullptr);
        return;
    }
    module->PreloadABsSync(ResModule::GetAllABUrls(paths, false), std::move(cb));
}

// The group name is the handle for giving the bundles back: pass the same one to ReleasePreload.
// The callback is moved only on the branch that returns, so it is still intact for the failure
// report below.
void ResCache::PreloadAssets(const std::string& group, const std::vector<std::string>& paths, LoadDelegate cb) {
    if (ResModule* module = ResModule::Instance()) return module->PreloadABsAsync(group, ResModule::GetAllABUrls(paths, false), std::move(cb));
    if (cb) cb(false, nullptr, nullptr);
}

// Differs from PreloadAssets only in the true passed to GetAllABUrls, because the entries are
// bundle URLs rather than asset paths.
void ResCache::PreloadABs(const std::string& group, const std::vector<std::string>& abUrls, LoadDelegate cb) {
    if (ResModule* module = ResModule::Instance()) return module->PreloadABsAsync(group, ResModule::GetAllABUrls(abUrls, true), std::move(cb));
    if (cb) cb(false, nullptr, nullptr);
}

void ResCache::ReleasePreload(const std::string& group) {
    if (ResModule* module = ResModule::Instance()) module->ReleasePreloadLoaders(group);
}

// Pairs paths[i] with types[i]. The sizes are compared before anything is released, so a short
// type list changes nothing: 3 paths with 2 types logs an error and returns false. With 2 paths
// and 3 types the third type is ignored. True means the list was walked, not that each path had a
// cached loader.
bool ResCache::ReleaseAssets(const std::vector<std::string>& paths, const std::vector<const AssetType*>& types) {
    if (types.size() < paths.size()) {
        VQRLog::Error("ResCache", "ReleaseAssets: {0} paths but only {1} types; nothing released", paths.size(), types.size());
        return false;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A null type skips its path without shifting the pairing of the later ones.
        if (!types[i]) continue;
        if (const auto loader = AbstractLoader::GetCacheLoader<AssetLoader>(paths[i], types[i])) loader->Release();
    }
    return true;
}

// The strings are used as cache keys exactly as given, so they must already have the form GetABUrl
// returns. A URL listed twice is released twice if it is cached.
void ResCache::ReleaseABs(const std::vector<std::string>& abUrls) {
    for (const std::string& url : abUrls)
        if (const auto loader = AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &AssetType::AssetBundle)) loader->Release();
}

void ResCache::ReleasePrefab(const std::string& path) {
    const auto loader = AbstractLoader::GetCacheLoader<AssetLoader>(path, &AssetType::GameObject);
    // The count is checked first, so a prefab loader that nobody holds is not released a second
    // time.
    if (loader && loader->RefCount() > 0) loader->Release(true);
}

void ResCache::DownloadAssets(const std::string& group, const std::vector<std::string>& paths, DownloadDelegate callback,
                              DownloadGroupProgressDelegate progressCallback, float interval) {
    if (ResModule* module = ResModule::Instance())
        return module->DownloadABsAsync(group, ResModule::GetAllABUrls(paths, false), std::move(callback),
                                        std::move(progressCallback), interval);
    if (callback) callback(DownloadStatus::Failed);
}

// Unlike DownloadAssets, the URLs reach the module unchanged, with no pass through GetAllABUrls.
void ResCache::DownloadABs(const std::string& group, const std::vector<std::string>& abUrls, DownloadDelegate callback,
                           DownloadGroupProgressDelegate progressCallback, float interval) {
    if (ResModule* module = ResModule::Instance())
        return module->DownloadABsAsync(group, abUrls, std::move(callback), std::move(progressCallback), interval);
    if (callback) callback(DownloadStatus::Failed);
}

// Asks the module only to drop the group's callback; no stop of the transfer is requested here.
void ResCache::CancelDownload(const std::string& group) {
    if (ResModule* module = ResModule::Instance()) module->RemoveDownloadCallback(group);
}

std::vector<std::string> ResCache::GetAllABUrls(const std::vector<std::string>& paths) {
    return ResModule::GetAllABUrls(paths, false);
}

std::string ResCache::GetABUrl(const std::string& path) { return ResModule::GetABUrl(path, false); }

std::string ResCache::ClearSpecialLoadFailAB() { return ResModule::ClearSpecialLoadFailAB(); }

void ResCache::SetUseThreadDownload(bool enabled) { AbstractDownloader::SetUseThreadDownload(enabled); }

// The pool fills both numbers through reference parameters. The first is worker threads and the
// second completion port threads, the order in which the setters below take them.
std::pair<int, int> ResCache::GetThreadPoolMinNum() {
    std::pair<int, int> numbers;
    engine::ThreadPool::Shared().GetMinThreads(numbers.first, numbers.second);
    return numbers;
}

std::pair<int, int> ResCache::GetThreadPoolMaxNum() {
    std::pair<int, int> numbers;
    engine::ThreadPool::Shared().GetMaxThreads(numbers.first, numbers.second);
    return numbers;
}

// Both values go to the shared pool without a range check, and no result is reported to the
// caller.
void ResCache::SetThreadPoolMinNum(int workerThreads, int completionPortThreads) {
    engine::ThreadPool::Shared().SetMinThreads(workerThreads, completionPortThreads);
}

void ResCache::SetThreadPoolMaxNum(int workerThreads, int completionPortThreads) {
    engine::ThreadPool::Shared().SetMaxThreads(workerThreads, completionPortThreads);
}
