#pragma once

namespace engine {

class Asset;

// The engine's unloading of assets outside their bundles.
class Resources {
public:
    // Unloads one asset: it reads as destroyed and its data is freed; its bundle, while open,
    // hands out a fresh copy on the next request.
    static void UnloadAsset(Asset* asset);
    // Unloading of unreferenced assets. The stand-in keeps nothing unreferenced (assets are freed
    // with their last holder), so it only counts the calls for tests to read.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
    static void ResetCounts();
};

}  // namespace engine
