#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/bundle/AsyncOperation.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/scene/Object.h"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A bundle file opened in memory. Assets are decoded on first request and the same object is
// handed out until it is unloaded. Names are matched in lower case; a request for a kind is met
// by an asset of that kind or of a kind below it.
class AssetBundle : public Object {
public:
    // Null, with an engine error naming the path and the reason, for a missing, truncated or
    // damaged file.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

    // Null when there is no such asset, after unloading, or (with an engine error) when its
    // payload does not decode.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const AssetType& type);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, const AssetType& type);
    // In the order of the bundle's table.
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const AssetType& type);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(const AssetType& type);
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    // Frees the file's data; with unloadAllLoadedObjects every asset handed out is unloaded too,
    // otherwise those stay usable. The bundle reads as destroyed from then on.
    void Unload(bool unloadAllLoadedObjects);

    const std::string& path() const { return path_; }

    // Reads of bundle files, failed ones included, since the last reset, in the order made.
    static int OpenCount();
    static int OpenCount(const std::string& path);
    static const std::vector<std::string>& OpenedPaths();
    static void ResetOpenCounts();
    // Bundles opened and not yet unloaded, in the order they were opened.
    static int LoadedCount();
    static const std::vector<AssetBundle*>& GetAllLoadedAssetBundles();

    struct Token {};
    AssetBundle(Token, std::string path, std::vector<std::uint8_t> bytes, std::vector<BundleFormat::Entry> entries);
    ~AssetBundle() override;

protected:
    void DestroyNow() override { Unload(false); }

private:
    std::shared_ptr<Asset> Instance(std::size_t entry);

    std::string path_;
    std::vector<std::uint8_t> bytes_;
    std::vector<BundleFormat::Entry> entries_;
    std::map<std::size_t, std::shared_ptr<Asset>> loaded_;
    std::set<std::size_t> decoding_;
    bool unloaded_ = false;
};

// Opening a bundle over frames; asking for the bundle finishes it at once.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    explicit AssetBundleCreateRequest(std::string path) : path_(std::move(path)) {}
    std::shared_ptr<AssetBundle> assetBundle() {
        Complete();
        return bundle_;
    }
    const std::string& path() const { return path_; }

private:
    void Finish() override { bundle_ = AssetBundle::LoadFromFile(path_); }
    std::string path_;
    std::shared_ptr<AssetBundle> bundle_;
};

// Loading one asset, or every asset of a kind, over frames; asking for the result finishes it.
class AssetBundleRequest : public AsyncOperation {
public:
    AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string name, const AssetType& type, bool all)
        : bundle_(std::move(bundle)), name_(std::move(name)), type_(type), all_(all) {}
    // The asset, or the first of all assets; null when none was found.
    std::shared_ptr<Asset> asset() {
        Complete();
        return assets_.empty() ? nullptr : assets_.front();
    }
    const std::vector<std::shared_ptr<Asset>>& allAssets() {
        Complete();
        return assets_;
    }

private:
    void Finish() override;
    std::weak_ptr<AssetBundle> bundle_;
    std::string name_;
    const AssetType& type_;
    bool all_;
    std::vector<std::shared_ptr<Asset>> assets_;
};

}  // namespace engine
