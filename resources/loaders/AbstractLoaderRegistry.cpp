/*
 * Registers loaders by pool, loader class, asset type and url, so that repeated requests share one
 * loader. AutoNew is the way in: it finds or creates a loader, retains it and takes it off the
 * unused lists, but leaves starting it to the caller. Find looks up without adding anything, while
 * GetTypeDict creates missing levels. The release methods give back or dispose of loaders, singly
 * through a dependency or by whole pool.
 */
#include "resources/loaders/AbstractLoader.h"

#include "core/VQRConf.h"
#include "core/VQRLog.h"
#include "core/VQRUtils.h"
#include "engine/bundle/Resources.h"

// Returns null only for an empty url. Each successful call adds one retain, also when the loader
// already existed, so each needs its own release. The create function must not return null, as its
// result is used unchecked.
AbstractLoader::LoaderPtr AbstractLoader::AutoNew(std::type_index loaderClass, const std::function<LoaderPtr()>& create,
                                                  const std::string& url, const engine::AssetType* type,
                                                  LoaderMode mode) {
    if (url.empty()) {
        VQRLog::Error("AutoNew", "url is null.");
        return nullptr;
    }
    // The cache is searched first, so a loader held there serves a request of either mode.
    LoaderPtr loader = Find(Pool::Cache, loaderClass, type, url);
    if (!loader) loader = Find(PoolOf(mode), loaderClass, type, url);
    if (!loader) {
        loader = create();
        loader->_uid = ++_currUID;
        loader->Init(url, type, mode);
        GetTypeDict(PoolOf(mode), loaderClass, type)[url] = loader;
    }
    loader->Retain();
    // The local pointer keeps the loader alive while the unused list gives up its reference.
    loader->Revive();
    return loader;
}

AbstractLoader::UrlMap& AbstractLoader::GetTypeDict(Pool pool, std::type_index loaderClass,
                                                    const engine::AssetType* type) {
    return _loadersPool[pool][loaderClass][type];
}

AbstractLoader::LoaderPtr AbstractLoader::Find(Pool pool, std::type_index loaderClass, const engine::AssetType* type,
                                               const std::string& url) {
    if (url.empty()) return nullptr;
    const auto byPool = _loadersPool.find(pool);
    if (byPool == _loadersPool.end()) return nullptr;
    const auto byClass = byPool->second.find(loaderClass);
    if (byClass == byPool->second.end()) return nullptr;
    const auto byType = byClass->second.find(type);
    if (byType == byClass->second.end()) return nullptr;
    const auto found = byType->second.find(url);
    return found == byType->second.end() ? nullptr : found->second;
}

// Only this loader's own entry: another loader may have taken the key in that pool since.
void AbstractLoader::Unregister(Pool pool, const AbstractLoader& loader) {
    // typeid on the reference yields the loader's concrete class, which has to be the class key it
    // was registered under.
    UrlMap& urls = GetTypeDict(pool, typeid(loader), loader._type);
    const auto found = urls.find(loader._url);
    if (found != urls.end() && found->second.get() == &loader) urls.erase(found);
}

std::vector<AbstractLoader::LoaderPtr> AbstractLoader::LoadersIn(Pool pool) {
    std::vector<LoaderPtr> loaders;
    const auto byPool = _loadersPool.find(pool);
    if (byPool == _loadersPool.end()) return loaders;
    for (const auto& [loaderClass, types] : byPool->second) {
        for (const auto& [type, urls] : types) {
            for (const auto& [url, loader] : urls) loaders.push_back(loader);
        }
    }
    return loaders;
}

void AbstractLoader::ReleasePool(Pool pool) {
    // A copy: disposal may touch the registry.
    for (const LoaderPtr& loader : LoadersIn(pool)) loader->ForceDispose();
}

void AbstractLoader::ReleaseAll() {
    // ForceDispose runs while the registry is still filled. The clearing that follows only drops
    // references, and unused assets are unloaded last, once those references are gone.
    for (Pool pool : {Pool::Async, Pool::Sync, Pool::Cache}) ReleasePool(pool);
    _loadersPool.clear();
    _unusedLoaders.clear();
    _lruList.clear();
    _unusedABLoaders.clear();
    _abLruList.clear();
    _cacheLoaderToRemoveFromUnused.clear();
    engine::Resources::UnloadUnusedAssets();
}

void AbstractLoader::ResetForTests() {
    ReleaseAll();
    // A negative time lets the next CheckGCCollect run at once, whatever the clock says.
    _lastGCTime = -1;
    _currUID = 0;
    _loaderDisposeThreshold = 100;
    // The pair 100 and 15 matches no row of InitDisposeThreshold, so the bundle limit changes once
    // that has run.
    _abLoaderDisposeThreshold = 15;
    VQRUtils::isShowPrintLoaders = false;
}

// Acts only on a dependency recorded as successful and still in the cache pool; anything else is
// ignored. It gives back the retain taken when the dependency was requested.
void AbstractLoader::ReleaseByDependency(const std::optional<Dependency>& dependency) {
    if (!dependency || !dependency->IsSuccess) return;
    if (const LoaderPtr loader = Find(Pool::Cache, dependency->Type, dependency->Type2, dependency->Url)) loader->Release();
}

void AbstractLoader::ForceDisposeByDependency(const std::optional<Dependency>& dependency) {
    if (!dependency || !dependency->IsSuccess) return;
    if (const LoaderPtr loader = Find(Pool::Cache, dependency->Type, dependency->Type2, dependency->Url))
        loader->ForceDispose();
}

bool AbstractLoader::IsNeedCached(const std::string& url) { return VQRConf::CacheABs().Contains(url); }
