#include "resources/ResModule.h"

#include "core/OrderedStringSet.h"
#include "core/VQRConf.h"
#include "core/VQRLog.h"
#include "engine/bundle/AssetType.h"
#include "resources/loaders/AssetBundleLoader.h"

namespace {

constexpr float kConfiguredPreloadSpacing = 0.1f;

std::vector<std::string> distinct(const std::vector<std::string>& urls) {
    OrderedStringSet set;
    for (const std::string& url : urls) set.Add(url);
    return set.items();
}

}  // namespace

void ResModule::PreloadABsAsync(LoadDelegate callback) { StartCoroutine(PreloadConfiguredTask(std::move(callback))); }

// The list is indexed afresh after every wait: only a reset empties it, and that stops this task.
engine::Routine ResModule::PreloadConfiguredTask(LoadDelegate callback) {
    const std::vector<std::string> urls = VQRConf::PreloadABs();
    for (const std::string& url : urls) {
        // An entry the factory refuses (an empty url, logged there) fails alone.
        if (auto loader = AssetBundleLoader::Loader(url, LoaderMode::Async)) {
            _preloadLoaders.push_back(loader);
            loader->Start();
        }
        co_await engine::WaitForSeconds{kConfiguredPreloadSpacing};
    }
    for (std::size_t i = 0; i < _preloadLoaders.size();) {
        if (_preloadLoaders[i]->IsCompleted()) {
            ++i;
        } else {
            co_await engine::NextFrame{};
        }
    }
    if (callback) callback(true, nullptr, nullptr);
}

void ResModule::PreloadABsAsync(const std::string& group, const std::vector<std::string>& urls, LoadDelegate callback) {
    if (_preloadRefs.contains(group)) return;
    auto entry = std::make_shared<PreloadGroup>();
    _preloadRefs.emplace(group, entry);
    if (StartCoroutine(PreloadGroupTask(group, entry, distinct(urls), std::move(callback))) != 0) return;
    // Without a running task nothing would ever fill the group, and a later request must start it.
    VQRLog::Error("ResModule", "preload group {0} not started", group);
    _preloadRefs.erase(group);
}

// A group released while it loads gets no more loaders: the task gives back the references of
// the ones that complete after that, so nothing leaks and no old task fills a newer group.
engine::Routine ResModule::PreloadGroupTask(std::string group, std::shared_ptr<PreloadGroup> entry,
                                            std::vector<std::string> urls, LoadDelegate callback) {
    // A url the factory refuses (an empty one, logged there) leaves a null entry that counts as failed.
    std::vector<std::shared_ptr<AssetBundleLoader>> started;
    for (const std::string& url : urls) {
        started.push_back(AssetBundleLoader::Loader(url, LoaderMode::Async));
        if (started.back()) started.back()->Start();
    }
    std::size_t loaded = 0;
    for (std::size_t i = 0; i < started.size(); ++i) {
        if (!started[i]) continue;
        while (!started[i]->IsCompleted()) co_await engine::NextFrame{};
        const auto cached = AbstractLoader::GetCacheLoader<AssetBundleLoader>(urls[i], &engine::AssetType::AssetBundle);
        if (cached) ++loaded;
        if (!IsRegistered(group, entry)) {
            started[i]->Release();
        } else if (cached) {
            entry->loaders.push_back(cached);
        }
    }
    if (callback) callback(loaded == urls.size(), nullptr, nullptr);
}

bool ResModule::IsRegistered(const std::string& group, const std::shared_ptr<PreloadGroup>& entry) const {
    const auto found = _preloadRefs.find(group);
    return found != _preloadRefs.end() && found->second == entry;
}

// Reports whether every bundle loaded: a synchronous loader is always completed after Start,
// so counting completed ones would report failed bundles as success.
void ResModule::PreloadABsSync(const std::vector<std::string>& urls, LoadDelegate callback) {
    const std::vector<std::string> bundles = distinct(urls);
    std::size_t loaded = 0;
    for (const std::string& url : bundles) {
        const auto loader = AssetBundleLoader::Loader(url, LoaderMode::Sync);
        if (!loader) continue;
        loader->Start();
        if (loader->IsSuccess()) ++loaded;
    }
    if (callback) callback(loaded == bundles.size(), nullptr, nullptr);
}

void ResModule::ReleasePreloadLoaders(const std::string& group) {
    const auto found = _preloadRefs.find(group);
    if (found == _preloadRefs.end()) return;
    const std::shared_ptr<PreloadGroup> entry = found->second;
    _preloadRefs.erase(found);
    for (const auto& loader : entry->loaders) loader->Release();
    entry->loaders.clear();
}

void ResModule::ReleasePreloadLoaders() {
    _preloadLoaders.clear();
    _preloadRefs.clear();
}

std::vector<std::shared_ptr<AssetBundleLoader>> ResModule::PreloadGroupLoaders(const std::string& group) const {
    const auto found = _preloadRefs.find(group);
    return found == _preloadRefs.end() ? std::vector<std::shared_ptr<AssetBundleLoader>>{} : found->second->loaders;
}
