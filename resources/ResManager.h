#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetType.h"
#include "engine/scene/Object.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/downloads/DownloadDelegates.h"
#include "resources/loaders/LoadDelegate.h"

// The static front of the resource subsystem: typed loads for the framework's code, and for the
// scripts the warm-up of a bundle, the local-resource checks, downloads into the resource tree,
// the data directory or memory, progress listeners, preload and clean-up entry points and a
// developer tool listing downloadable bundles per priority group. It keeps no loader state.
class ResManager {
public:
    using Object = std::shared_ptr<engine::Object>;
    using LoadDelegate = ::LoadDelegate;
    using LoadAllDelegate = std::function<void(bool success, const std::vector<Object>& objs,
                                               const std::shared_ptr<AbstractLoader>& loader)>;
    using DownloadDelegate = ::DownloadDelegate;
    using DownloadBytesDelegate = std::function<void(DownloadStatus status, const AbstractDownloader::ByteArray& obj)>;
    using DownloadStringDelegate = std::function<void(DownloadStatus status, const std::string& obj)>;
    using DownloadProgressDelegate = std::function<void(DownloadStatus status, float progress)>;
    using DownloadGroupProgressDelegate = ::DownloadGroupProgressDelegate;
    using DownloadResProgressDelegate = ::DownloadResProgressDelegate;

    // The asset at path as the kind asked for: null on failure or when it is not of that kind.
    // The reference the load took stays taken until a release through the cached loader.
    static Object LoadAsset(const std::string& path, const engine::AssetType& type);
    // The callback runs before the call returns (sync) or in a later frame (async), with the
    // loader as it sits in the Cache pool; at once when the asset is already loaded.
    static void LoadAsset(const std::string& path, const engine::AssetType& type, LoadDelegate callback);
    static void LoadAssetAsync(const std::string& path, const engine::AssetType& type, LoadDelegate callback);
    static std::vector<Object> LoadAllAssets(const std::string& path, const engine::AssetType& type);
    static void LoadAllAssets(const std::string& path, const engine::AssetType& type, LoadAllDelegate callback);
    static void LoadAllAssetsAsync(const std::string& path, const engine::AssetType& type, LoadAllDelegate callback);

    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path, const engine::AssetType& type) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, type));
    }

    // Whether the bundle and every bundle it depends on are on the device (none lazily marked).
    static bool IsLocalAsset(const std::string& path);
    static bool IsLocalRes(const std::string& abUrl);
    static bool IsLocalAssets(const std::vector<std::string>& paths);

    // Loads the bundle asynchronously (fetching it first when lazily marked), keeps no reference,
    // and reports (success, null, loader).
    static void TryLoadAsset(const std::string& path, LoadDelegate callback = nullptr);
    static void TryLoadRes(const std::string& abUrl, LoadDelegate callback = nullptr);

    static void DownloadRes(const std::string& url, const std::string& md5, const std::string& filePath,
                            DownloadDelegate callback, DownloadProgressDelegate progressCallback = nullptr);
    static void DownloadFile(const std::string& url, const std::string& md5, const std::string& filePath,
                             DownloadDelegate callback, DownloadProgressDelegate progressCallback = nullptr);
    static void DownloadBytes(const std::string& url, DownloadBytesDelegate callback,
                              DownloadProgressDelegate progressCallback = nullptr);
    static void DownloadString(const std::string& url, DownloadStringDelegate callback,
                               DownloadProgressDelegate progressCallback = nullptr);

    static void AddDownloadProgressCallback(const std::string& key, DownloadResProgressDelegate callback);
    static void DelDownloadProgressCallback(const std::string& key);
    static void PreloadABsAsync(LoadDelegate callback);
    static void PreloadShaders();
    static void ForceGCCollect();
    static void DisposeUnusedLoaders();
    static void GetAllABUrls(const std::vector<std::string>& paths);
    // Writes the lazily downloadable bundles of each priority group as a Lua table, to the log and
    // to "RecycleBin/" + path under the application data path. False when js is not an array of
    // arrays of paths, or the file cannot be written (both logged).
    static bool ResPriority(const std::string& js, const std::string& path);
    // The text ResPriority writes.
    static std::string ResPriorityText(const std::vector<std::vector<std::string>>& groups);
    static std::string GetGmAsync() { return "false"; }
    static void ReStartGmAssets() {}

    // The scripts' own values; set once per process. While an interpreter runs, assetsSync lives
    // in the scripts' table and is written back here when the interpreter closes.
    inline static std::int32_t gmRandomKey = 318'604'257;
    inline static std::int32_t gmAssetsAsynaVersion = 0;
    inline static std::map<std::string, bool> assetsSync;

private:
    static void StartDownload(const std::string& url, const std::string& md5, const std::string& target,
                              AbstractDownloader::DownloaderDelgate finish, DownloadProgressDelegate progress);
};
