/*
 * Loads object templates, instantiates them and places the copies in the scene, deciding at each
 * step who holds the loader's reference. The public calls describe their wishes in an
 * InstancePlan, BindInstance turns it into a binder, and Sync or Async runs that binder with the
 * loaded asset. The reference can be tied to the instance, to the parent or to neither.
 * LoadInstanceGameObject takes a separate path: it has no parent, so its instance never passes
 * through AddChild.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "resources/ResManager.h"
#include "resources/binders/ResCache.h"
#include "resources/binders/ResCacheBinding.h"

using namespace ResCacheBinding;
using engine::AssetType;

namespace {

// A copy of the loaded template, named like it; null for any other asset.
engine::GameObject* InstanceOf(const ResCache::Object& asset) {
    // TemplateRoot gives null for an asset that is not a template, and callers rely on that null
    // to decide what happens to the reference.
    engine::GameObject* root = TemplateRoot(asset);
    if (!root) return nullptr;
    engine::GameObject* instance = engine::Instantiate(*root);
    if (instance) instance->setName(root->name());
    return instance;
}

// Turns a raw object into a shared handle that joins its existing ownership, so the object must
// already be managed by a shared_ptr. Null stays null.
ResCache::Object Handle(engine::GameObject* object) {
    return object ? std::static_pointer_cast<engine::Object>(object->shared_from_this()) : nullptr;
}

// Names who keeps the loader's reference. With None the binder neither holds nor releases it, so
// giving it back is left to the caller, for example through ReleasePrefab.
enum class HolderOn { Instance, Parent, None };

struct InstancePlan {
    // A raw pointer that is stored in the binder; each call here passes AliveWhile(parent)
    // together with the plan.
    engine::GameObject* parent;
    HolderOn holder;
    std::function<void(engine::GameObject& instance, const Loader& loader)> beforeAddChild;
};

// The plan is captured by value because an asynchronous load can finish after the calling function
// has returned.
Bind BindInstance(InstancePlan plan) {
    return [plan](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        engine::GameObject* instance = InstanceOf(asset);
        // Nothing to hold the reference when the asset was not a template: give it back.
        if (plan.holder == HolderOn::Instance) instance ? Hold(instance, loader) : loader->Release();
        // The parent takes the reference even when no instance could be made, unlike the Instance
        // case above.
        if (plan.holder == HolderOn::Parent) Hold(plan.parent, loader);
        // Runs while the copy has no parent from here yet. AddChild follows and resets position,
        // rotation and scale, so such changes made in this hook are lost; components added here
        // are already present when AddChild activates the object.
        if (instance && plan.beforeAddChild) plan.beforeAddChild(*instance, loader);
        ResCache::AddChild(plan.parent, instance);
        return Handle(instance);
    };
}

engine::GameObject* ObjectOf(const ResCache::Object& object) { return dynamic_cast<engine::GameObject*>(object.get()); }

}  // namespace

// Puts go under parent with a neutral local transform and activates it. Layer -1 copies the
// parent's layer, 0 to 31 sets that layer, and other values such as 32 leave it as it is. Without
// a parent the layer is ignored, but the transform is still reset and the object activated.
engine::GameObject* ResCache::AddChild(engine::GameObject* parent, engine::GameObject* go, int layer) {
    if (!go) return go;
    if (parent) {
        if (layer == -1) {
            go->setLayer(parent->layer());
        } else if (layer >= 0 && layer <= 31) {
            go->setLayer(layer);
        }
        go->transform()->SetParent(parent->transform(), false);
    }
    go->transform()->setLocalPosition({0, 0, 0});
    go->transform()->setLocalRotation(engine::Quaternion::identity());
    go->transform()->setLocalScale({1, 1, 1});
    go->SetActive(true);
    return go;
}

void ResCache::LoadInstanceGameObject(const std::string& path, LoadDelegate cb) {
    ResManager::LoadAsset(path, AssetType::GameObject, [cb](bool, const Object& asset, const Loader& loader) {
        // The load's own success flag is ignored: what counts is whether an instance came out, and
        // the callback receives a loader only in that case.
        engine::GameObject* instance = loader ? InstanceOf(asset) : nullptr;
        if (instance) Hold(instance, loader);
        // Not a template: nobody could give this reference back later.
        if (loader && !instance) loader->Release();
        if (cb) cb(instance != nullptr, Handle(instance), instance ? loader : nullptr);
    });
}

engine::GameObject* ResCache::AddGameObject(engine::GameObject* parent, const std::string& path, bool releaseHandy) {
    const InstancePlan plan{parent, releaseHandy ? HolderOn::None : HolderOn::Instance, nullptr};
    return ObjectOf(Sync(path, AssetType::GameObject, AliveWhile(parent), BindInstance(plan)));
}

// The callback is called only from the hook before parenting, so it does not run when no instance
// is made; the null return value is then the only sign.
engine::GameObject* ResCache::AddGameObjectWithCallBack(engine::GameObject* parent, const std::string& path,
                                                        bool releaseHandy, LoadDelegate cb) {
    const InstancePlan plan{parent, releaseHandy ? HolderOn::None : HolderOn::Instance,
                            [cb](engine::GameObject& instance, const Loader& loader) {
                                if (cb) cb(true, Handle(&instance), loader);
                            }};
    return ObjectOf(Sync(path, AssetType::GameObject, AliveWhile(parent), BindInstance(plan)));
}

engine::GameObject* ResCache::AddGameObjectWithComp(engine::GameObject* parent, const std::string& path,
                                                    bool releaseHandy, const ComponentAdder& addComponent) {
    const InstancePlan plan{parent, releaseHandy ? HolderOn::None : HolderOn::Instance,
                            [addComponent](engine::GameObject& instance, const Loader&) {
                                if (addComponent) addComponent(instance);
                            }};
    return ObjectOf(Sync(path, AssetType::GameObject, AliveWhile(parent), BindInstance(plan)));
}

void ResCache::AddGameObjectAsync(engine::GameObject* parent, const std::string& path, LoadDelegate cb,
                                  bool releaseHandy) {
    const InstancePlan plan{parent, releaseHandy ? HolderOn::None : HolderOn::Instance, nullptr};
    Async(path, AssetType::GameObject, AliveWhile(parent), BindInstance(plan), cb);
}

// Ties the reference to the parent instead of the instance, so the reference does not depend on
// the copy's lifetime.
engine::GameObject* ResCache::CacheGameObject(engine::GameObject* parent, const std::string& path) {
    return ObjectOf(Sync(path, AssetType::GameObject, AliveWhile(parent), BindInstance({parent, HolderOn::Parent, nullptr})));
}

void ResCache::CacheGameObjectAsync(engine::GameObject* parent, const std::string& path, LoadDelegate cb) {
    Async(path, AssetType::GameObject, AliveWhile(parent), BindInstance({parent, HolderOn::Parent, nullptr}), cb);
}
