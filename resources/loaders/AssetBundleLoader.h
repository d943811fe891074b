#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "resources/loaders/AbstractLoader.h"

namespace engine {
class AssetBundle;
class AssetBundleCreateRequest;
class AssetBundleManifest;
}  // namespace engine

// Loads one bundle file after the bundles it depends on. Bundle loaders need the platform's
// manifest: one created before it is loaded, or for a bundle that depends on itself through the
// manifest, fails its load with an error. A synchronous load takes over the bundle of an
// asynchronous load of the same file in flight instead of opening the file again.
class AssetBundleLoader : public AbstractLoader {
public:
    static std::shared_ptr<AssetBundleLoader> Loader(const std::string& url, LoaderMode loaderMode);

    std::string_view ClassName() const override { return "AssetBundleLoader"; }
    bool IsBundleLoader() const override { return true; }
    void Init(const std::string& url, const engine::AssetType* type, LoaderMode loaderMode) override;

    // The bundle of this loader's asynchronous request, finishing it now; null without one.
    std::shared_ptr<engine::AssetBundle> AbortAsync();
    bool CheckClearUnload(bool isOnlyClear) { return DoDisposeCheckClear(isOnlyClear); }
    std::shared_ptr<engine::AssetBundle> Bundle() const;

    // True at once when a manifest is held and reload is false; otherwise loads it.
    static bool LoadManifest(bool reload);
    static bool ReloadManifest() { return LoadManifest(true); }
    static std::vector<std::string> GetABDependencies(const std::string& url);
    static std::vector<std::string> GetAllABDependencies(const std::string& url);
    static void Clear() { _manifest = nullptr; }
    static const std::shared_ptr<engine::AssetBundleManifest>& Manifest() { return _manifest; }

    // The path the engine opens for a bundle url: the data tree's file, or "jar:" + the file
    // protocol + the package path for one inside the app package; nothing when neither exists.
    static std::optional<std::string> FilePathOf(const std::string& url);

protected:
    void Load() override;
    void LoadAsync() override;
    bool DoDisposeCheckClear(bool isOnlyClear) override;
    void DoDispose() override;

private:
    enum class Blocker { None, NoManifest, Cycle };

    static engine::Routine LoadRoutine(std::shared_ptr<AssetBundleLoader> self);
    bool FailIfBlocked();
    bool IsLazyWeb() const;
    void FailLazySync();
    std::vector<std::shared_ptr<AssetBundleLoader>> StartDependencies();
    bool RecordDependency(std::size_t index, const std::shared_ptr<AssetBundleLoader>& loader);
    std::optional<std::string> FindFile() const;

    Blocker _blocker = Blocker::None;
    std::shared_ptr<engine::AssetBundleCreateRequest> _assetBundleCreateRequest;
    inline static std::shared_ptr<engine::AssetBundleManifest> _manifest;
};
