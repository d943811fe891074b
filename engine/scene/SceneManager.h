#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AsyncOperation;
class GameObject;
class SceneAsset;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A handle to a scene: handles are equal when they name the same scene. The invalid scene
// (handle 0) stands for none and carries the name that was asked for.
struct Scene {
    int handle = 0;
    std::string name;

    bool IsValid() const { return handle != 0; }
    bool isLoaded() const;
    int rootCount() const;
    // The scene's root objects in creation order; none once it is unloaded.
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

// The loaded scenes of the world. A world starts with one scene, "Main", the scene the app
// boots in; new root objects join the active scene. Scenes are loaded by name from the app's
// own scenes or from a scene asset of an open bundle: all at once, or over frames, ending in the
// frame after the request (the world finishes them before Update). Loading in single mode first
// unloads every loaded scene. Unloading destroys a scene's root objects, except those kept across
// scenes, which belong to a scene of their own that is never counted or unloaded.
class SceneManager {
public:
    using LoadedHandler = std::function<void(const Scene& scene, LoadSceneMode mode)>;
    using UnloadedHandler = std::function<void(const Scene& scene)>;

    static constexpr int kKeptSceneHandle = -1;
    static constexpr const char* kFirstSceneName = "Main";

    static Scene GetActiveScene();
    // False, changing nothing, for a scene that is not loaded.
    static bool SetActiveScene(const Scene& scene);
    // Renames the active scene, as a host that boots another first scene reports it.
    static void SetActiveSceneName(std::string name);

    // An empty loaded scene; the invalid scene, with an engine error, for an empty name or one
    // a loaded scene already has.
    static Scene CreateScene(const std::string& name);
    // The loaded scene of that name; the invalid scene when none is.
    static Scene GetSceneByName(std::string_view name);
    static int sceneCount();
    // The invalid scene, with an engine error, for an index outside 0..sceneCount()-1.
    static Scene GetSceneAt(int index);
    // Moves a root object into a loaded scene; false, with an engine error, for an object that is
    // not a live root or a scene that is not loaded.
    static bool MoveGameObjectToScene(GameObject* object, const Scene& scene);

    // False (or null), with an engine error, when no scene of that name can be found.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // False (or null), with an engine error, for a scene that is not loaded or is the only one.
    static bool UnloadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);

    // Scenes the app carries itself, found before those of the bundles.
    static void AddBuildScene(std::shared_ptr<SceneAsset> scene);
    static void ClearBuildScenes();

    // Raised after each load and unload; a handler may subscribe or unsubscribe while it runs.
    static int SubscribeSceneLoaded(LoadedHandler handler);
    static void UnsubscribeSceneLoaded(int id);
    static int SubscribeSceneUnloaded(UnloadedHandler handler);
    static void UnsubscribeSceneUnloaded(int id);

    // For the engine: the scene new root objects join (the one being loaded, while it loads).
    static int ActiveHandle();
    // A new world starts with its first scene and no requests; subscriptions stay.
    static void ResetForWorld();
    // Finishes the requests that are due; the world calls it once a frame.
    static void ProcessFrame();
};

}  // namespace engine
