#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ScriptBehaviour.h"
#include "resources/LoaderTypes.h"
#include "resources/ResInfo.h"

namespace engine {
class AssetBundleCreateRequest;
}

// The scene singleton of the resource subsystem: it hosts the subsystem's frame tasks (the
// asynchronous loads), runs the loader clean-up check every frame, resets and starts the
// subsystem, and owns the rules for bundle names, asset names and where resource files are
// looked up (the data directory's resource tree first, so downloads win, then the app package).
class ResModule : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ResModule)
public:
    // The component that woke last and still lives; null before one exists.
    static ResModule* Instance() { return _instance; }

    // Stops the module's frame tasks, then releases every loader.
    static void Reset();
    // Sets the loader disposal thresholds from the device's memory.
    static void Run();

    // The bundle url of an asset path; with isAB the url already is one and is kept as it is.
    static std::string GetABUrl(const std::string& url, bool isAB);
    // The name of an asset inside its bundle: the file name without extension, lower-cased.
    static std::string GetResName(const std::string& url);

    // Nothing for an empty url or a file in neither place.
    static std::optional<ResInfo> GetResInfo(const std::string& url, bool withFileProtocol, bool isLua);
    static ResInfo GetInDataResInfo(const std::string& url, bool withFileProtocol);
    static ResInfo GetInAppResInfo(const std::string& url, bool withFileProtocol, bool isLua);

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

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static ResModule* _instance = nullptr;
    inline static std::vector<std::shared_ptr<engine::AssetBundleCreateRequest>> _specialClearAB;
    inline static std::vector<std::string> _specialClearABLogPath;
};
