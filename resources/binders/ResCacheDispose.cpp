#include <set>
#include <string_view>
#include <unordered_map>

#include "core/VQRUtils.h"
#include "resources/ResModule.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AssetBundleLoader.h"

namespace {

// A cached bundle nobody holds is disposed now and taken out of the unused list.
bool DisposeHandily(const std::string& url) {
    const auto loader = AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &engine::AssetType::AssetBundle);
    if (!loader || loader->RefCount() != 0) return false;
    loader->DisposeHandy();
    AbstractLoader::DisposeABUnusedLoader(url);
    return true;
}

// Shader, material and font bundles are shared by nearly everything: never reached this way.
bool IsReachable(std::string_view url) {
    return !url.starts_with("shaders") && !url.starts_with("materials") && !url.starts_with("fonts");
}

void DisposeBundlesOf(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) DisposeHandily(ResModule::GetABUrl(path, false));
}

}  // namespace

void ResCache::DisposeABs(const std::vector<std::string>& paths) { DisposeBundlesOf(paths); }

void ResCache::DisposeResourcesHandy(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) AbstractLoader::DisposeUnusedLoader(path);
    DisposeBundlesOf(paths);
    if (VQRUtils::isShowPrintLoaders) AbstractLoader::PrintLoaders();
}

void ResCache::DisposePrefabRelatedABs(const std::string& prefabPath) {
    const std::string url = ResModule::GetABUrl(prefabPath, false);
    std::vector<std::string> list{url};
    for (const std::string& dependency : AssetBundleLoader::GetABDependencies(url)) list.push_back(dependency);
    DisposeWhileCheck(list);
}

// Rounds over the list as written: each round disposes every unreferenced cached bundle in list
// order, and a round that disposed something appends the new members' dependencies. Only the
// entries whose count can have changed are checked again (new ones, and the dependencies of a
// disposed bundle, which its disposal released), so a long chain costs n log n, not n squared.
void ResCache::DisposeWhileCheck(std::vector<std::string>& list) {
    std::unordered_map<std::string, std::size_t> indexOf;
    std::set<std::size_t> current;
    for (std::size_t i = 0; i < list.size(); ++i) {
        indexOf.emplace(list[i], i);
        current.insert(i);
    }
    std::size_t collected = 0;
    while (true) {
        bool disposedAny = false;
        std::set<std::size_t> next;
        while (!current.empty()) {
            const std::size_t i = *current.begin();
            current.erase(current.begin());
            const std::string url = list[i];
            if (!DisposeHandily(url)) continue;
            disposedAny = true;
            for (const std::string& dependency : AssetBundleLoader::GetABDependencies(url)) {
                const auto found = indexOf.find(dependency);
                if (found != indexOf.end()) (found->second > i ? current : next).insert(found->second);
            }
        }
        if (!disposedAny) return;
        const std::size_t end = list.size();
        for (std::size_t k = collected; k < end; ++k) {
            for (const std::string& dependency : AssetBundleLoader::GetABDependencies(list[k])) {
                if (!IsReachable(dependency) || indexOf.contains(dependency)) continue;
                indexOf.emplace(dependency, list.size());
                next.insert(list.size());
                list.push_back(dependency);
            }
        }
        collected = end;
        current = std::move(next);
    }
}
