#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/ScriptBehaviour.h"
#include "resources/ResInfo.h"
#include "resources/downloads/DownloadDelegates.h"
#include "resources/loaders/LoadDelegate.h"
#include "resources/loaders/LoaderTypes.h"

namespace engine {
class AssetBundleCreateRequest;
}
class AbstractDownloader;
class AssetBundleLoader;

// The scene singleton of the resource subsystem: it hosts the subsystem's frame tasks (the
// asynchronous loads), runs the loader clean-up check every frame, resets and starts the
// subsystem, and owns the rules for bundle names, asset names and where resource files are
// looked up (the data directory's resource tree first, so downloads win, then the app package).
// It also holds the configured preload and the named preload groups: bundles kept loaded until
// the scripts release the group or the next reset.
class ResModule : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ResModule)
public:
    // The component that woke last and still lives; null before one exists.
    static ResModule* Instance() { return _instance; }

    // Stops the module's frame tasks and forgets its preloads without releasing them, runs the
    // reset steps of the other resource parts, then force-disposes every loader; bundle requests
    // still running are parked until the scripts clear them.
    static void Reset();
    // Sets the loader disposal thresholds from the device's memory.
    static void Run();

    // The bundle url of an asset path; with isAB the url already is one and is kept as it is.
    static std::string GetABUrl(const std::string& url, bool isAB);
    // The bundle urls of the paths, each once, in the order first met.
    static std::vector<std::string> GetABUrls(const std::vector<std::string>& urls, bool isAB);
    // The bundle url of the path followed by all its direct and indirect dependencies, each once.
    static std::vector<std::string> GetAllABUrl(const std::string& url, bool isAB);
    static std::vector<std::string> GetAllABUrls(const std::vector<std::string>& urls, bool isAB);
    // The name of an asset inside its bundle: the file name without extension, lower-cased.
    static std::string GetResName(const std::string& url);

    // Nothing for an empty url or a file in neither place.
    static std::optional<ResInfo> GetResInfo(const std::string& url, bool withFileProtocol, bool isLua);
    static ResInfo GetInDataResInfo(const std::string& url, bool withFileProtocol);
    static ResInfo GetInAppResInfo(const std::string& url, bool withFileProtocol, bool isLua);
    // Whether the path names a file, or one of its folders up to a "Lua" or "HotRes" folder, in
    // a letter case other than the one on disk (backslashes count as "/"). False for a path that
    // exists in no case at all.
    static bool IsFileExistsWithDifferentCase(const std::string& filePath);
    static bool IsDirExistsWithDifferentCase(const std::string& dirPath);

    static void ReleaseByDependency(const std::optional<Dependency>& dependency);
    static void ForceDisposeByDependency(const std::optional<Dependency>& dependency);
    static void ForceGCCollect();

    // Bundle requests still running when their loaders were released; the scripts clear them.
    static void SetSpecialClearAB(std::shared_ptr<engine::AssetBundleCreateRequest> request, const std::string& path);
    // Unloads the bundles of the parked requests that are done, drops the rest; returns "succ".
    static std::string ClearSpecialLoadFailAB();
    static const std::vector<std::shared_ptr<engine::AssetBundleCreateRequest>>& specialClearAB() {
        return _specialClearAB;
    }
    static const std::vector<std::string>& specialClearABLogPath() { return _specialClearABLogPath; }

    // Loads the bundles of "preload_abs" one by one, 0.1 s apart, and holds them for the whole
    // run; the callback receives (true, null, null) once all completed, whatever the outcome.
    void PreloadABsAsync(LoadDelegate callback);
    // A named group holding each distinct bundle once; the callback receives whether every one
    // loaded. Nothing when the group is already registered.
    void PreloadABsAsync(const std::string& group, const std::vector<std::string>& urls, LoadDelegate callback);
    // Loads each distinct bundle now; its references last until the next reset.
    void PreloadABsSync(const std::vector<std::string>& urls, LoadDelegate callback);
    // Releases every loader of the group once and forgets the group; nothing for an unknown one.
    void ReleasePreloadLoaders(const std::string& group);
    // Forgets the configured preload and every group without releasing: only for Reset, which
    // disposes every loader right after.
    void ReleasePreloadLoaders();

    // Fetches the lazily marked bundles among the urls together: progress is the downloaded bytes
    // over the summed sizes of their entries, every interval seconds (every frame for 0), and the
    // callback gets Success or Failed once all ended. Nothing when the group already has callbacks.
    void DownloadABsAsync(const std::string& group, const std::vector<std::string>& urls, DownloadDelegate callback,
                          DownloadGroupProgressDelegate progressCallback, float interval);
    static bool CheckLoadersComplete(const std::vector<std::shared_ptr<AbstractDownloader>>& downloaders,
                                     std::int64_t& downloadedSize);
    // The downloads go on; only the group's callbacks are forgotten.
    void RemoveDownloadCallback(const std::string& group);
    void AddDownloadProgressCallback(const std::string& key, DownloadResProgressDelegate callback);
    void DelDownloadProgressCallback(const std::string& key);
    void OnDownloadProgress(const std::string& key, float progress);
    static void SetCheckDownloadProgressTime(float interval);
    // Forgets every download group and listener; the downloads go on.
    void ReleaseDownloads();
    bool IsDownloadGroupRunning(const std::string& group) const { return _downloadRefs.contains(group); }

    const std::vector<std::shared_ptr<AssetBundleLoader>>& PreloadLoaders() const { return _preloadLoaders; }
    bool HasPreloadGroup(const std::string& group) const { return _preloadRefs.contains(group); }
    // The loaders a group holds so far; empty for an unknown group.
    std::vector<std::shared_ptr<AssetBundleLoader>> PreloadGroupLoaders(const std::string& group) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // A module freed without being destroyed (a world torn down) must not stay the instance.
    ~ResModule() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    // Shared with the group's frame task, which tells by identity whether the group it fills is
    // still the registered one.
    struct PreloadGroup {
        std::vector<std::shared_ptr<AssetBundleLoader>> loaders;
    };

    engine::Routine PreloadConfiguredTask(LoadDelegate callback);
    engine::Routine PreloadGroupTask(std::string group, std::shared_ptr<PreloadGroup> entry,
                                     std::vector<std::string> urls, LoadDelegate callback);
    bool IsRegistered(const std::string& group, const std::shared_ptr<PreloadGroup>& entry) const;
    engine::Routine DownloadGroupTask(std::string group, std::vector<std::string> urls, float interval);

    std::vector<std::shared_ptr<AssetBundleLoader>> _preloadLoaders;
    std::map<std::string, std::shared_ptr<PreloadGroup>> _preloadRefs;
    std::map<std::string, std::vector<std::shared_ptr<AbstractDownloader>>> _downloadRefs;
    std::map<std::string, DownloadDelegate> _downloadCallbacks;
    std::map<std::string, DownloadGroupProgressDelegate> _downloadProgressCallbacks;
    std::map<std::string, DownloadResProgressDelegate> _downloadResProgressCallbacks;

    inline static ResModule* _instance = nullptr;
    inline static std::vector<std::shared_ptr<engine::AssetBundleCreateRequest>> _specialClearAB;
    inline static std::vector<std::string> _specialClearABLogPath;
};
