/*
 * Keeps a process-wide table that maps each path to a factory and the asset it has made, and
 * serves loads from it. Load and LoadAll pick entries by path, have make build what is not built
 * yet, and hand out only assets of the requested kind. The table holds a shared reference to what
 * it made, which UnloadAsset checks against before it destroys anything.
 */
#include "engine/bundle/Resources.h"

#include <exception>
#include <map>

#include "engine/bundle/Asset.h"
#include "engine/services/Debug.h"
#include "engine/templates/DefaultResources.h"

namespace engine {
namespace {

int unloadUnusedCalls = 0;

struct Builtin {
    Resources::BuiltinFactory factory;
    std::shared_ptr<Asset> made;
};

using Builtins = std::map<std::string, Builtin>;

// Never destroyed: built-ins live for the whole process, past the other statics.
Builtins& builtins() {
    // Filled on the first call, so an early AddBuiltin still lands on top of the shipped entries
    // instead of being overwritten by them.
    static Builtins* table = [] {
        auto* made = new Builtins;
        for (auto& [path, factory] : DefaultResources::Factories()) made->insert_or_assign(path, Builtin{factory, nullptr});
        return made;
    }();
    return *table;
}

// Returns a reference to the entry's own pointer, so replacing the registration changes what it
// reads; copy it to keep the asset.
const std::shared_ptr<Asset>& make(const std::string& path, Builtin& builtin) {
    if (builtin.made) return builtin.made;
    try {
        // An empty factory counts as one that returned null, so it is logged below instead of
        // throwing.
        builtin.made = builtin.factory ? builtin.factory() : nullptr;
    } catch (const std::exception& error) {
        Debug::LogError("Resources: built-in '" + path + "' failed: " + error.what());
        return builtin.made;
    }
    if (!builtin.made) Debug::LogError("Resources: built-in '" + path + "' could not be made");
    return builtin.made;
}

bool inFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return true;
    // The character after the prefix must be a slash: folder "DefaultRes" takes
    // "DefaultRes/loading" but not "DefaultResX/loading". The size test comes first to keep that
    // index in range.
    return path == folder || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

bool isBuiltin(const Asset* asset) {
    if (asset == nullptr) return false;
    for (const auto& [path, builtin] : builtins()) {
        if (builtin.made.get() == asset) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<Object> Resources::Load(const std::string& path, const AssetType& kind) {
    Builtins& table = builtins();
    const auto found = table.find(path);
    if (found == table.end()) return nullptr;
    const std::shared_ptr<Asset>& asset = make(path, found->second);
    // The kind is checked after the asset is made, so a request for the wrong kind still builds
    // and keeps it.
    return asset && asset->IsA(kind) ? asset : nullptr;
}

std::vector<std::shared_ptr<Object>> Resources::LoadAll(const std::string& path, const AssetType& kind) {
    // Trailing slashes are dropped to suit inFolder: "DefaultRes/" becomes "DefaultRes", and "/"
    // becomes the top folder.
    std::string folder = path;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::vector<std::shared_ptr<Object>> found;
    for (auto& [builtinPath, builtin] : builtins()) {
        if (!inFolder(builtinPath, folder)) continue;
        const std::shared_ptr<Asset>& asset = make(builtinPath, builtin);
        if (asset && asset->IsA(kind)) found.push_back(asset);
    }
    return found;
}

void Resources::AddBuiltin(const std::string& path, BuiltinFactory factory) {
    builtins().insert_or_assign(path, Builtin{std::move(factory), nullptr});
}

void Resources::UnloadAsset(Asset* asset) {
    if (!isBuiltin(asset)) Object::Destroy(asset);
}

void Resources::UnloadUnusedAssets() { unloadUnusedCalls += 1; }
int Resources::UnloadUnusedAssetsCount() { return unloadUnusedCalls; }
void Resources::ResetCounts() { unloadUnusedCalls = 0; }

}  // namespace engine
