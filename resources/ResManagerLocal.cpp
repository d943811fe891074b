/*
 * Tells whether assets can be loaded without a web download, by mapping their paths to bundle urls
 * and looking for a marker on the bundle or its dependencies.
 */
#include "resources/ResManager.h"
#include "resources/ResModule.h"
#include "resources/downloads/LazyWebDownload.h"
#include "resources/loaders/AssetBundleLoader.h"

// Only the web-download marker makes a bundle count as missing.
bool ResManager::IsLocalRes(const std::string& abUrl) {
    if (abUrl.empty() || LazyWebDownload::IsMarked(abUrl)) return false;
    for (const std::string& dependency : AssetBundleLoader::GetAllABDependencies(abUrl))
        if (LazyWebDownload::IsMarked(dependency)) return false;
    return true;
}

bool ResManager::IsLocalAsset(const std::string& path) {
    return !path.empty() && IsLocalRes(ResModule::GetABUrl(path, false));
}

// An empty list counts as local, unlike an empty path in IsLocalAsset. GetAllABUrls already adds
// the dependencies, so one loop covers them.
bool ResManager::IsLocalAssets(const std::vector<std::string>& paths) {
    for (const std::string& url : ResModule::GetAllABUrls(paths, false))
        if (LazyWebDownload::IsMarked(url)) return false;
    return true;
}
