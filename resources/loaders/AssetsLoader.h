#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "resources/loaders/BundleAssetLoader.h"

// Loads every asset of a type from the bundle that holds the path; the result is an
// engine::AssetArray whose element type is the type asked for.
class AssetsLoader : public BundleAssetLoader {
public:
    // Null, with an error, for a null type; otherwise as AbstractLoader::AutoNew.
    static std::shared_ptr<AssetsLoader> Loader(const std::string& url, const engine::AssetType* type,
                                                LoaderMode loaderMode);

    std::string_view ClassName() const override { return "AssetsLoader"; }

protected:
    Result LoadFrom(engine::AssetBundle& bundle) const override;
    std::shared_ptr<engine::AssetBundleRequest> RequestFrom(engine::AssetBundle& bundle) const override;
    Result ResultOf(engine::AssetBundleRequest& request) const override;
    void DoDispose() override;
};
