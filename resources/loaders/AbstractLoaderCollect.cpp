/*
 * Keeps unused loaders in two lists ordered by age, one for bundle loaders and one for the rest,
 * and disposes of the oldest once a list outgrows its limit. AddToUnused appends and Revive takes
 * out again; the maps hold each listed loader's position, so list and map must change together.
 * CheckGCCollect and ForceGCCollect both lead to DoGarbageCollect, which takes the surplus through
 * TakeOldest, unlists it and only then disposes of it. InitDisposeThreshold sets the limits.
 */
#include "resources/loaders/AbstractLoader.h"

#include <algorithm>
#include <string>

#include "core/VQRUtils.h"
#include "engine/bundle/Resources.h"
#include "engine/scene/Time.h"
#include "engine/services/Debug.h"
#include "engine/services/SystemInfo.h"
#include "resources/web/WebManager.h"

void AbstractLoader::AddToUnused() {
    LruList& list = IsBundleLoader() ? _abLruList : _lruList;
    UnusedMap& map = IsBundleLoader() ? _unusedABLoaders : _unusedLoaders;
    // A loader retained without the factory is still listed: move it rather than list it twice.
    if (const auto listed = map.find(this); listed != map.end()) list.erase(listed->second);
    // The list holds a strong reference, so a loader stays alive for as long as it is listed.
    list.push_back(shared_from_this());
    map[this] = std::prev(list.end());
}

// Does nothing for a loader in neither list. Erasing drops the list's reference, so the caller
// must hold its own, as AutoNew does.
void AbstractLoader::Revive() {
    if (const auto found = _unusedLoaders.find(this); found != _unusedLoaders.end()) {
        _lruList.erase(found->second);
        _unusedLoaders.erase(found);
    } else if (const auto foundAB = _unusedABLoaders.find(this); foundAB != _unusedABLoaders.end()) {
        _abLruList.erase(foundAB->second);
        _unusedABLoaders.erase(foundAB);
    }
}

// Rows by system memory in MB; 0 means the device reported nothing.
void AbstractLoader::InitDisposeThreshold() {
    // A report of 0 fails the first test and lands in the second row, giving limits of 100 and 10.
    const int memory = engine::SystemInfo::systemMemorySize;
    if (memory >= 1500) {
        _loaderDisposeThreshold = 200;
        _abLoaderDisposeThreshold = 30;
    } else if (memory >= 1050 || memory == 0) {
        _loaderDisposeThreshold = 100;
        _abLoaderDisposeThreshold = 10;
    } else if (memory >= 512) {
        _loaderDisposeThreshold = 50;
        _abLoaderDisposeThreshold = 3;
    } else {
        _loaderDisposeThreshold = 60;
        _abLoaderDisposeThreshold = 3;
    }
    _currUID = 0;
}

void AbstractLoader::CheckGCCollect() {
    const float now = engine::Time::time();
    // A negative _lastGCTime means no run yet and lets the first call through. A run that finds
    // nothing over the limits still restarts the interval.
    if (_lastGCTime >= 0 && now - _lastGCTime < GCIntervalTime) return;
    DoGarbageCollect();
    _lastGCTime = now;
}

// Skips the interval but not the limits: loaders within them stay listed.
void AbstractLoader::ForceGCCollect() {
    DoGarbageCollect();
    _lastGCTime = engine::Time::time();
}

void AbstractLoader::TakeOldest(LruList& list, UnusedMap& map, std::int32_t threshold) {
    // The count is fixed before the loop because the map is left for the caller to update. With
    // 103 listed and a threshold of 100, the three front entries go; the signed type lets 40
    // listed give -60 and take none.
    for (std::int64_t excess = static_cast<std::int64_t>(map.size()) - threshold; excess > 0 && !list.empty(); --excess) {
        _cacheLoaderToRemoveFromUnused.push_back(list.front());
        list.pop_front();
    }
}

void AbstractLoader::DoGarbageCollect() {
    // Cast directly to size_t, a negative threshold would become huge and stop collection, hence
    // the clamp to 0.
    if (_unusedLoaders.size() <= static_cast<std::size_t>(std::max(_loaderDisposeThreshold, 0)) &&
        _unusedABLoaders.size() <= static_cast<std::size_t>(std::max(_abLoaderDisposeThreshold, 0)))
        return;
    engine::Debug::Log("=========================DoGarbageCollect Start=========================");
    TakeOldest(_lruList, _unusedLoaders, _loaderDisposeThreshold);
    TakeOldest(_abLruList, _unusedABLoaders, _abLoaderDisposeThreshold);
    // Last first: the bundle loaders were taken last and go before the asset loaders, whose
    // released bundles enter the bundle list for a later clean-up.
    // All are unlisted before the first disposal, which may release (and so relist) others.
    const std::vector<LoaderPtr> taken = std::move(_cacheLoaderToRemoveFromUnused);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next run.
    _cacheLoaderToRemoveFromUnused.clear();
    for (const LoaderPtr& loader : taken) (loader->IsBundleLoader() ? _unusedABLoaders : _unusedLoaders).erase(loader.get());
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) (*it)->Dispose();
    engine::Debug::Log("=========================DoGarbageCollect Finish=========================");
}

void AbstractLoader::DisposeUnusedLoaders() {
    ForceGCCollect();
    // Web images no longer shown are freed by the unloading below.
    WebManager::Reset();
    engine::Debug::Log("=========================UnloadUnusedAssets Start=========================");
    engine::Resources::UnloadUnusedAssets();
    engine::Debug::Log("=========================UnloadUnusedAssets Finish=========================");
    if (VQRUtils::isShowPrintLoaders) PrintLoaders();
}

void AbstractLoader::PrintLoaders() {
    std::string assets = "unuseloader_str: \n";
    for (const LoaderPtr& loader : _lruList) assets += "\n" + loader->Url();
    engine::Debug::Log(assets);
    std::string bundles = "unuseABloader_str: \n";
    for (const LoaderPtr& loader : _abLruList) bundles += "\n" + loader->Url();
    engine::Debug::Log(bundles);
}

// Matches by url alone and handles only the oldest match; a second loader with the same url stays
// listed.
void AbstractLoader::DisposeUnused(LruList& list, UnusedMap& map, const std::string& path) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->Url() != path) continue;
        // Keeps the loader alive for Dispose after the list's reference is erased.
        const LoaderPtr loader = *it;
        list.erase(it);
        map.erase(loader.get());
        loader->Dispose();
        return;
    }
}

void AbstractLoader::DisposeUnusedLoader(const std::string& path) { DisposeUnused(_lruList, _unusedLoaders, path); }
void AbstractLoader::DisposeABUnusedLoader(const std::string& path) { DisposeUnused(_abLruList, _unusedABLoaders, path); }
