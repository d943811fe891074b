#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AbstractLoader.h"

// The pattern every binder follows: load, then on completion give the reference back when the
// load failed or the target is gone, else bind and report what was bound.
namespace ResCacheBinding {

using Loader = std::shared_ptr<AbstractLoader>;
// Registers the loader on the holder and binds; returns what the callback receives (null binds
// nothing useful and reports failure).
using Bind = std::function<ResCache::Object(const ResCache::Object& asset, const Loader& loader)>;
using Alive = std::function<bool()>;

template <class T>
Alive AliveWhile(T* target) {
    return [ref = engine::Ref<T>(target)] { return ref.get() != nullptr; };
}

void Async(const std::string& path, const engine::AssetType& kind, Alive alive, Bind bind, LoadDelegate cb);
// Runs the completion inside the call; returns what bind returned, null when it did not run.
ResCache::Object Sync(const std::string& path, const engine::AssetType& kind, Alive alive, Bind bind);

// The asset as T when it is one, else null: a binder binds an object of another kind as null.
template <class T>
std::shared_ptr<T> As(const ResCache::Object& asset) {
    return std::dynamic_pointer_cast<T>(asset);
}

// The root object of a loaded template; null for any other asset.
engine::GameObject* TemplateRoot(const ResCache::Object& asset);

// A component on a loaded template's root, as atlas templates carry their atlas.
template <class C>
C* TemplateComponent(const ResCache::Object& asset) {
    engine::GameObject* root = TemplateRoot(asset);
    return root ? root->template GetComponent<C>() : nullptr;
}

template <class Holder>
void Hold(Holder* holder, const Loader& loader) {
    ReleaseOnDestroy::Register<CacheNoClear>(holder, loader);
}

}  // namespace ResCacheBinding
