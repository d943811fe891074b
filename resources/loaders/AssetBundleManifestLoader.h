#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Routine.h"
#include "resources/loaders/AbstractLoader.h"

namespace engine {
class AssetBundle;
class AssetBundleManifest;
}  // namespace engine

// Loads the platform's manifest: the asset "AssetBundleManifest" of the bundle file named after
// the platform (for example "Android", without extension).
class AssetBundleManifestLoader : public AbstractLoader {
public:
    static std::shared_ptr<AssetBundleManifestLoader> Loader(const std::string& url, LoaderMode loaderMode);

    std::string_view ClassName() const override { return "AssetBundleManifestLoader"; }
    // The result as a manifest, or null.
    std::shared_ptr<engine::AssetBundleManifest> Res() const;

protected:
    void Load() override;
    void LoadAsync() override;
    void DoDispose() override;

private:
    static engine::Routine LoadRoutine(std::shared_ptr<AssetBundleManifestLoader> self);
    std::optional<std::string> FindFile() const;
    Result ManifestOf(const std::shared_ptr<engine::Object>& asset) const;

    std::shared_ptr<engine::AssetBundle> _manifestBundle;
};
