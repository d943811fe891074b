#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Asset;
class AssetType;
class Object;

// The engine's built-in resources (compiled into the player, not in bundles) and its unloading
// of assets outside their bundles.
class Resources {
public:
    using BuiltinFactory = std::function<std::shared_ptr<Asset>()>;

    // The built-in at exactly that path when it is of that kind (or a kind below it); null
    // otherwise. Each built-in is made once per process, on its first load, and kept; one whose
    // factory fails is reported and tried again on the next load.
    static std::shared_ptr<Object> Load(const std::string& path, const AssetType& kind);
    // Every built-in of that kind in the folder at path and below it, in path order; "" is the
    // top folder.
    static std::vector<std::shared_ptr<Object>> LoadAll(const std::string& path, const AssetType& kind);
    // A second registration of a path replaces the first and forgets what it made. The engine
    // ships "DefaultRes/loading", "DefaultRes/default_loading" and "DefaultRes/DefaultTexture".
    static void AddBuiltin(const std::string& path, BuiltinFactory factory);

    // Unloads one asset: it reads as destroyed and its data is freed; its bundle, while open,
    // hands out a fresh copy on the next request. Built-ins are never unloaded.
    static void UnloadAsset(Asset* asset);
    // Unloading of unreferenced assets. The stand-in keeps nothing unreferenced (assets are freed
    // with their last holder), so it only counts the calls for tests to read.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
    static void ResetCounts();
};

}  // namespace engine
