#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "resources/loaders/BundleAssetLoader.h"

// Loads one asset of a type from the bundle that holds its path; its name in the bundle is the
// path's file name without extension, lower-cased.
class AssetLoader : public BundleAssetLoader {
public:
    // Null, with an error, for a null type; otherwise as AbstractLoader::AutoNew.
    static std::shared_ptr<AssetLoader> Loader(const std::string& url, const engine::AssetType* type,
                                               LoaderMode loaderMode);

    std::string_view ClassName() const override { return "AssetLoader"; }

protected:
    Result LoadFrom(engine::AssetBundle& bundle) const override;
    std::shared_ptr<engine::AssetBundleRequest> RequestFrom(engine::AssetBundle& bundle) const override;
    Result ResultOf(engine::AssetBundleRequest& request) const override;
    void DoDispose() override;
};
