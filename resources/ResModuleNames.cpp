/*
 * Turns asset paths into bundle urls and asset names, and collects bundle urls with their
 * dependencies. GetABUrl holds the naming rule; the list methods run each path through it and
 * gather the results in an ordered set, so duplicates drop out. Generated names are lower-cased,
 * while a url passed with isAB is taken as it is.
 */
#include "resources/ResModule.h"

#include "core/OrderedStringSet.h"
#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/bundle/AsciiLower.h"
#include "resources/loaders/AssetBundleLoader.h"

namespace {

std::string fileNameOf(const std::string& url) {
    const std::size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// With the segment A listed in "ab_dirs", A/B/x groups into a/b.bytes and A/B/C/x into
// a/b/c.bytes; a path with a single folder level is never grouped.
std::string ResModule::GetABUrl(const std::string& url, bool isAB) {
    if (isAB) return url;
    std::string result = url;
    const std::string file = fileNameOf(url);
    // Needs a folder of at least one character before the slash; for a bare x the subtraction
    // below would wrap around.
    if (url.size() >= file.size() + 2) {
        const std::string folder = url.substr(0, url.size() - file.size() - 1);
        const std::string parent = folderOf(folder);
        // For A/B/C/x the folder is A/B/C, its parent A/B and the first segment A; for A/x the
        // parent is empty.
        const std::string first = parent.substr(0, parent.find('/'));
        if (!parent.empty() && VQRConf::ABDirs().Contains(first)) result = folder;
    }
    return engine::AsciiLower(result) + VQRDef::ABExt;
}

std::string ResModule::GetResName(const std::string& url) {
    const std::string file = fileNameOf(url);
    const std::size_t dot = file.find_last_of('.');
    // Only the last extension goes: UI/Icon.Big.png gives icon.big.
    return engine::AsciiLower(dot == std::string::npos ? file : file.substr(0, dot));
}

std::vector<std::string> ResModule::GetABUrls(const std::vector<std::string>& urls, bool isAB) {
    OrderedStringSet bundles;
    for (const std::string& url : urls) bundles.Add(GetABUrl(url, isAB));
    return bundles.items();
}

std::vector<std::string> ResModule::GetAllABUrl(const std::string& url, bool isAB) {
    return GetAllABUrls({url}, isAB);
}

std::vector<std::string> ResModule::GetAllABUrls(const std::vector<std::string>& urls, bool isAB) {
    OrderedStringSet bundles;
    for (const std::string& url : urls) {
        const std::string bundle = GetABUrl(url, isAB);
        bundles.Add(bundle);
        // A dependency shared by two bundles keeps its first place: p and q both needing r give p,
        // r, q.
        for (const std::string& dependency : AssetBundleLoader::GetAllABDependencies(bundle)) bundles.Add(dependency);
    }
    return bundles.items();
}
