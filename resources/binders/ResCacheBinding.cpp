/*
 * Runs a binder's load and settles who gives back the loader's reference: the target's holder once
 * the bind step has registered it, or the completion itself when the target is gone.
 */
#include "resources/binders/ResCacheBinding.h"

#include "engine/templates/GameObjectTemplate.h"
#include "resources/ResManager.h"

namespace ResCacheBinding {

engine::GameObject* TemplateRoot(const ResCache::Object& asset) {
    const auto source = As<engine::GameObjectTemplate>(asset);
    return source ? source->root() : nullptr;
}

// The load's own success flag is ignored: without a loader nothing is bound, and otherwise a
// non-null bind result counts as success.
void Async(const std::string& path, const engine::AssetType& kind, Alive alive, Bind bind, LoadDelegate cb) {
    ResManager::LoadAssetAsync(path, kind, [alive, bind, cb](bool, const ResCache::Object& asset, const Loader& loader) {
        if (!loader) {
            if (cb) cb(false, nullptr, nullptr);
            return;
        }
        if (!alive()) {
            loader->Release();
            if (cb) cb(false, nullptr, loader);
            return;
        }
        const ResCache::Object result = bind(asset, loader);
        if (cb) cb(result != nullptr, result, loader);
    });
}

// Capturing the local result by reference relies on the completion running before LoadAsset
// returns.
ResCache::Object Sync(const std::string& path, const engine::AssetType& kind, Alive alive, Bind bind) {
    ResCache::Object result;
    ResManager::LoadAsset(path, kind, [&](bool, const ResCache::Object& asset, const Loader& loader) {
        if (!loader) return;
        if (!alive()) {
            loader->Release();
            return;
        }
        result = bind(asset, loader);
    });
    return result;
}

}  // namespace ResCacheBinding
