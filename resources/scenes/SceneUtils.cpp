/*
 * Wraps the engine's scene manager with one-shot callbacks kept by scene name. A load or unload
 * makes sure the scene events are subscribed, stores its callback and only then starts the
 * operation, so an event raised during that call already finds it. SceneLoaded and SceneUnloaded
 * look the callback up by name and run it through runOnce. The tables are shared static state: a
 * second request for a name replaces a callback that has not run yet.
 */
#include "resources/scenes/SceneUtils.h"

#include "engine/pipeline/GraphicsSettings.h"

using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;

namespace {

// Takes the callback under the name, leaving the key with an empty one, and calls it.
template <class Table, class... Args>
void runOnce(Table& table, const std::string& name, const Args&... args) {
    const auto found = table.find(name);
    if (found == table.end() || !found->second) return;
    // Taken out of the table before the call, because the callback may request the same scene
    // again. Its new entry then survives, and changes to the table cannot destroy the function
    // while it runs.
    const auto callback = std::move(found->second);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly for
    // the check above.
    found->second = nullptr;
    callback(args...);
}

}  // namespace

void SceneUtils::EnsureSubscribed() {
    // The initialiser of a local static runs once, so repeated calls cannot register the handlers
    // twice.
    static const bool subscribed = [] {
        SceneManager::SubscribeSceneLoaded(&SceneUtils::SceneLoaded);
        SceneManager::SubscribeSceneUnloaded(&SceneUtils::SceneUnloaded);
        return true;
    }();
    (void)subscribed;
}

// The subscriptions stay. A load still under way then finishes without a callback, but SceneLoaded
// still restores the time slice.
void SceneUtils::Reset() {
    EnsureSubscribed();
    SceneLoadedCallback.clear();
    SceneUnloadedCallback.clear();
}

void SceneUtils::RaiseTimeSlice() {
    // The current value must be read before it is overwritten: a load started at 4 saves 4, runs
    // at the default 8 and goes back to 4.
    asyncUploadTimeSliceBackup = engine::QualitySettings::asyncUploadTimeSlice;
    engine::QualitySettings::asyncUploadTimeSlice = asyncUploadTimeSliceLoadScene;
}

void SceneUtils::RestoreTimeSlice() { engine::QualitySettings::asyncUploadTimeSlice = asyncUploadTimeSliceBackup; }

void SceneUtils::FailLoad(const std::string& sceneName, LoadSceneMode mode) {
    // Restored before the callback runs, so a load started from inside it backs up the normal
    // value and not the raised one.
    RestoreTimeSlice();
    runOnce(SceneLoadedCallback, sceneName, Scene{0, sceneName}, mode);
}

void SceneUtils::LoadScene(const std::string& sceneName, LoadSceneMode mode, LoadedCallback callback,
                           const std::string& /*path*/) {
    EnsureSubscribed();
    RaiseTimeSlice();
    SceneLoadedCallback[sceneName] = std::move(callback);
    if (!SceneManager::LoadScene(sceneName, mode)) FailLoad(sceneName, mode);
}

std::shared_ptr<engine::AsyncOperation> SceneUtils::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode,
                                                                   LoadedCallback callback, const std::string& /*path*/) {
    EnsureSubscribed();
    RaiseTimeSlice();
    SceneLoadedCallback[sceneName] = std::move(callback);
    auto operation = SceneManager::LoadSceneAsync(sceneName, mode);
    // The failure callback has already run by the time the caller receives the null operation.
    if (!operation) FailLoad(sceneName, mode);
    return operation;
}

void SceneUtils::UnloadScene(const std::string& sceneName, UnloadedCallback callback) {
    EnsureSubscribed();
    SceneUnloadedCallback[sceneName] = std::move(callback);
    SceneManager::UnloadScene(sceneName);
}

void SceneUtils::UnloadSceneAsync(const Scene& scene, UnloadedCallback callback) {
    EnsureSubscribed();
    // Only a loaded scene gets a table entry; for any other no event is awaited, so the callback
    // is called directly and never stored.
    if (scene.isLoaded()) {
        SceneUnloadedCallback[scene.name] = std::move(callback);
        if (SceneManager::UnloadSceneAsync(scene)) return;
        // The engine refused (the last loaded scene): nothing will call back but us.
        runOnce(SceneUnloadedCallback, scene.name, scene);
        return;
    }
    if (callback) callback(scene);
}

void SceneUtils::SceneLoaded(const Scene& scene, LoadSceneMode mode) {
    RestoreTimeSlice();
    runOnce(SceneLoadedCallback, scene.name, scene, mode);
}

void SceneUtils::SceneUnloaded(const Scene& scene) { runOnce(SceneUnloadedCallback, scene.name, scene); }

Scene SceneUtils::CreateScene(const std::string& sceneName) { return SceneManager::CreateScene(sceneName); }

bool SceneUtils::SetActiveScene(const Scene& scene) { return SceneManager::SetActiveScene(scene); }

Scene SceneUtils::GetSceneByName(const std::string& sceneName) { return SceneManager::GetSceneByName(sceneName); }

int SceneUtils::GetSceneCount() { return SceneManager::sceneCount(); }

Scene SceneUtils::GetSceneAt(int index) { return SceneManager::GetSceneAt(index); }

void SceneUtils::MoveGameObjectToScene(engine::GameObject* object, const Scene& scene) {
    SceneManager::MoveGameObjectToScene(object, scene);
}

void SceneUtils::MoveGameObjectToScene(engine::GameObject* object, const std::string& sceneName) {
    const Scene scene = SceneManager::GetSceneByName(sceneName);
    // A name without a loaded scene leaves the object where it is.
    if (scene.isLoaded()) SceneManager::MoveGameObjectToScene(object, scene);
}

bool SceneUtils::HasLoadedScene(const std::string& sceneName) { return SceneManager::GetSceneByName(sceneName).isLoaded(); }
