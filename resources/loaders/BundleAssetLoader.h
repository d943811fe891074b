#pragma once
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "resources/loaders/AbstractLoader.h"

namespace engine {
class AssetBundle;
class AssetBundleRequest;
}  // namespace engine

// What AssetLoader and AssetsLoader share: the bundle of the asset path as their one dependency,
// loaded in the same mode, then a load from that bundle. The reference on the bundle loader
// belongs to this loader and is released when it is disposed; a failed bundle holds none.
class BundleAssetLoader : public AbstractLoader {
public:
    void Init(const std::string& url, const engine::AssetType* type, LoaderMode loaderMode) override;

    // The kinds the engine can unload one by one; others go with their bundle.
    static bool IsSingleUnloadKind(const engine::AssetType& type);

protected:
    void Load() override;
    void LoadAsync() override;

    virtual Result LoadFrom(engine::AssetBundle& bundle) const = 0;
    virtual std::shared_ptr<engine::AssetBundleRequest> RequestFrom(engine::AssetBundle& bundle) const = 0;
    virtual Result ResultOf(engine::AssetBundleRequest& request) const = 0;

private:
    static engine::Routine LoadRoutine(std::shared_ptr<BundleAssetLoader> self);
    std::shared_ptr<engine::AssetBundle> BundleOf(const std::shared_ptr<AbstractLoader>& bundleLoader);
};
