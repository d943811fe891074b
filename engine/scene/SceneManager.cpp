/*
 * Tracks the loaded scenes as handle and name pairs in one process-wide state, while the objects
 * live in the world and carry the handle of their scene. A load resolves a name to an asset, lists
 * a new scene, copies the asset's root templates and then raises the loaded event. An unload
 * destroys the roots, drops the entry and then raises the unloaded event. The async calls validate
 * at once but queue the same work as an operation, which stays in the pending list until
 * ProcessFrame finds it done.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/bundle/AsciiLower.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AsyncOperation.h"
#include "engine/bundle/SceneAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Debug.h"
#include "engine/templates/Instantiate.h"

namespace engine {
namespace {

// A request whose work runs when it completes.
class SceneOperation : public AsyncOperation {
public:
    explicit SceneOperation(std::function<void()> work) : work_(std::move(work)) {}

private:
    void Finish() override {
        auto work = std::move(work_);
        // A moved-from std::function has unspecified contents, so it is cleared explicitly: the
        // work runs at most once, and its captures are released when this returns.
        work_ = nullptr;
        if (work) work();
    }
    std::function<void()> work_;
};

struct State {
    std::vector<Scene> loaded;
    // 0 when no scene is active, as between the unloads and the new entry of a Single load.
    int active = 0;
    // Not reset with the world, so a Scene value kept from an earlier world does not match a scene
    // of the new one.
    int nextHandle = 1;
    int loading = 0;  // the scene being built, which new objects join
    std::vector<std::shared_ptr<SceneOperation>> pending;
    std::vector<std::shared_ptr<SceneAsset>> buildScenes;
    std::map<int, SceneManager::LoadedHandler> loadedHandlers;
    std::map<int, SceneManager::UnloadedHandler> unloadedHandlers;
    // Shared by both handler maps, so an id is unique across the two events.
    int nextSubscription = 1;
    bool begun = false;
};

// Never destroyed: scene assets and handlers held here may outlive other statics at exit.
State& state() {
    static State* value = new State;
    return *value;
}

// Drops the scene records and requests without destroying objects or raising unloaded events.
// Build scenes and subscriptions are left as they are.
void startWorld(State& s) {
    s.begun = true;
    s.loaded.clear();
    s.pending.clear();
    s.loading = 0;
    s.active = s.nextHandle++;
    s.loaded.push_back({s.active, SceneManager::kFirstSceneName});
}

// The first world asks for its scene before ResetForWorld has ever run.
State& started() {
    State& s = state();
    if (!s.begun) startWorld(s);
    return s;
}

// The result points into the loaded vector, so it must not be kept across a call that adds or
// removes a scene.
Scene* findLoaded(int handle) {
    for (Scene& scene : started().loaded) {
        if (scene.handle == handle) return &scene;
    }
    return nullptr;
}

// Handlers are copied first: one may change the subscriptions while the event runs.
void raiseLoaded(const Scene& scene, LoadSceneMode mode) {
    const auto handlers = state().loadedHandlers;
    for (const auto& [id, handler] : handlers) {
        // A handler removed by an earlier one in this round is skipped; one added during the round
        // first hears the next event.
        if (state().loadedHandlers.contains(id)) handler(scene, mode);
    }
}

void raiseUnloaded(const Scene& scene) {
    const auto handlers = state().unloadedHandlers;
    for (const auto& [id, handler] : handlers) {
        if (state().unloadedHandlers.contains(id)) handler(scene);
    }
}

std::shared_ptr<SceneAsset> findAsset(const std::string& name) {
    for (const auto& scene : state().buildScenes) {
        if (IsAlive(scene.get()) && scene->sceneName() == name) return scene;
    }
    // Build scenes match by exact name, but bundles are asked in lower case: "Level1" is looked up
    // there as "level1".
    const std::string lower = AsciiLower(name);
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (!bundle->Contains(lower)) continue;
        // The cast gives null for an asset that is not a scene, and the search moves on to the
        // next bundle.
        if (auto scene = std::dynamic_pointer_cast<SceneAsset>(bundle->LoadAsset(lower, AssetType::Scene))) return scene;
    }
    return nullptr;
}

void unloadNow(const Scene& scene) {
    // Must come before the entry is erased: GetRootGameObjects returns nothing for a scene that is
    // no longer listed.
    for (GameObject* root : scene.GetRootGameObjects()) Object::Destroy(root);
    State& s = state();
    std::erase(s.loaded, scene);
    // The active role passes to the earliest loaded scene that remains, or to none.
    if (s.active == scene.handle) s.active = s.loaded.empty() ? 0 : s.loaded.front().handle;
    raiseUnloaded(scene);
}

// Builds the scene's objects from its templates; they wake as they are copied.
void loadNow(const std::shared_ptr<SceneAsset>& asset, LoadSceneMode mode) {
    State& s = started();
    if (mode == LoadSceneMode::Single) {
        // A copy, because unloadNow erases from the list and would otherwise be handed a reference
        // into it while the loop walks it.
        const std::vector<Scene> old = s.loaded;
        for (const Scene& scene : old) unloadNow(scene);
    }
    const Scene scene{s.nextHandle++, asset->sceneName()};
    s.loaded.push_back(scene);
    // An additive load becomes active only when no other scene is.
    if (mode == LoadSceneMode::Single || s.active == 0) s.active = scene.handle;
    // Saved rather than reset to 0, because an object waking below may load another scene. If
    // scene 2 loads scene 3 while building, the value goes 2, 3, 2 and then 0.
    const int outer = s.loading;
    s.loading = scene.handle;
    for (const auto& tree : asset->roots()) {
        // A tree that is destroyed or has no root is skipped, and the rest of the scene still
        // loads.
        if (GameObject* root = IsAlive(tree.get()) ? tree->root() : nullptr) Instantiate(*root);
    }
    // Restored before the event, so objects that handlers create join the active scene, or the
    // outer one still being built, rather than this one by default.
    s.loading = outer;
    raiseLoaded(scene, mode);
}

bool unloadable(const Scene& scene, const char* caller) {
    if (findLoaded(scene.handle) == nullptr) {
        Debug::LogError(std::string("SceneManager.") + caller + ": scene '" + scene.name + "' is not loaded");
        return false;
    }
    // A Single load calls unloadNow directly and is not held to this limit, as it lists a new
    // scene right afterwards.
    if (started().loaded.size() == 1) {
        Debug::LogError(std::string("SceneManager.") + caller + ": the last loaded scene cannot be unloaded");
        return false;
    }
    return true;
}

std::shared_ptr<SceneAsset> assetFor(const std::string& name, const char* caller) {
    auto asset = findAsset(name);
    if (!asset) Debug::LogError(std::string("SceneManager.") + caller + ": no scene named '" + name + "' can be loaded");
    return asset;
}

// The list shares ownership of the operation, so a caller that drops the returned pointer does not
// cancel the request.
std::shared_ptr<AsyncOperation> request(std::function<void()> work) {
    auto operation = std::make_shared<SceneOperation>(std::move(work));
    state().pending.push_back(operation);
    return operation;
}

}  // namespace

bool Scene::isLoaded() const { return handle != 0 && findLoaded(handle) != nullptr; }

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    World* world = World::Current();
    if (world == nullptr || !isLoaded()) return roots;
    for (GameObject* root : world->rootObjects()) {
        // Templates are left out even when they carry this handle, so unloading a scene does not
        // destroy them.
        if (root->sceneHandle() == handle && !root->isTemplate()) roots.push_back(root);
    }
    return roots;
}

Scene SceneManager::GetActiveScene() {
    const Scene* active = findLoaded(started().active);
    return active ? *active : Scene{};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    if (findLoaded(scene.handle) == nullptr) return false;
    state().active = scene.handle;
    return true;
}

void SceneManager::SetActiveSceneName(std::string name) {
    // The handle stays the same, so Scene copies taken earlier still compare equal but keep the
    // old name.
    if (Scene* active = findLoaded(started().active)) active->name = std::move(name);
}

Scene SceneManager::CreateScene(const std::string& name) {
    if (name.empty() || GetSceneByName(name).IsValid()) {
        Debug::LogError("SceneManager.CreateScene: a scene needs a name no loaded scene has: '" + name + "'");
        return Scene{0, name};
    }
    State& s = started();
    const Scene scene{s.nextHandle++, name};
    // The new scene does not become active; new roots go elsewhere until SetActiveScene is called
    // with it.
    s.loaded.push_back(scene);
    return scene;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // Loading one asset additively twice lists two scenes of the same name; the earlier one is
    // returned.
    for (const Scene& scene : started().loaded) {
        if (scene.name == name) return scene;
    }
    return Scene{0, std::string(name)};
}

int SceneManager::sceneCount() { return static_cast<int>(started().loaded.size()); }

Scene SceneManager::GetSceneAt(int index) {
    const auto& loaded = started().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) {
        Debug::LogError("SceneManager.GetSceneAt: no scene at index " + std::to_string(index));
        return Scene{};
    }
    return loaded[static_cast<std::size_t>(index)];
}

bool SceneManager::MoveGameObjectToScene(GameObject* object, const Scene& scene) {
    if (!IsAlive(object) || object->isTemplate() || object->transform()->parent() != nullptr) {
        Debug::LogError("SceneManager.MoveGameObjectToScene: only a live root object can be moved");
        return false;
    }
    if (findLoaded(scene.handle) == nullptr) {
        Debug::LogError("SceneManager.MoveGameObjectToScene: scene '" + scene.name + "' is not loaded");
        return false;
    }
    object->setSceneHandle(scene.handle);
    return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto asset = assetFor(name, "LoadScene");
    if (!asset) return false;
    loadNow(asset, mode);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto asset = assetFor(name, "LoadSceneAsync");
    if (!asset) return nullptr;
    // The name was resolved above, so an unknown scene fails at the call. The captured pointer
    // keeps the asset object alive until the work has run.
    return request([asset, mode] { loadNow(asset, mode); });
}

bool SceneManager::UnloadScene(const std::string& name) {
    const Scene scene = GetSceneByName(name);
    if (!unloadable(scene, "UnloadScene")) return false;
    unloadNow(scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    if (!unloadable(scene, "UnloadSceneAsync")) return nullptr;
    return request([scene] {
        // The scene may have gone since the request, for example through a Single load; the
        // operation then completes without effect.
        if (findLoaded(scene.handle) != nullptr) unloadNow(scene);
    });
}

void SceneManager::AddBuildScene(std::shared_ptr<SceneAsset> scene) {
    if (scene) state().buildScenes.push_back(std::move(scene));
}

void SceneManager::ClearBuildScenes() { state().buildScenes.clear(); }

int SceneManager::SubscribeSceneLoaded(LoadedHandler handler) {
    const int id = state().nextSubscription++;
    state().loadedHandlers.emplace(id, std::move(handler));
    return id;
}

void SceneManager::UnsubscribeSceneLoaded(int id) { state().loadedHandlers.erase(id); }

int SceneManager::SubscribeSceneUnloaded(UnloadedHandler handler) {
    const int id = state().nextSubscription++;
    state().unloadedHandlers.emplace(id, std::move(handler));
    return id;
}

void SceneManager::UnsubscribeSceneUnloaded(int id) { state().unloadedHandlers.erase(id); }

int SceneManager::ActiveHandle() {
    const State& s = started();
    // During an additive load the active scene is usually another one, so the scene being built
    // has to take precedence for its objects to join it.
    return s.loading != 0 ? s.loading : s.active;
}

void SceneManager::ResetForWorld() { startWorld(state()); }

void SceneManager::ProcessFrame() {
    State& s = state();
    if (s.pending.empty()) return;
    // Finished work may start new requests: those join the list behind the ones still waiting.
    std::vector<std::shared_ptr<SceneOperation>> current = std::move(s.pending);
    s.pending.clear();
    std::vector<std::shared_ptr<SceneOperation>> waiting;
    for (const auto& operation : current) {
        if (!operation->isDone()) waiting.push_back(operation);
    }
    // If A finishes and queues C while B still waits, pending holds C at this point and becomes B,
    // C.
    s.pending.insert(s.pending.begin(), waiting.begin(), waiting.end());
}

}  // namespace engine
