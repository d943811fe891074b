/*
 * Loads all assets of one type from a bundle, at once or through a request, and wraps them in an
 * array tagged with that type; the factory turns a null type away, which is why the later steps
 * dereference it untested.
 */
#include "resources/loaders/AssetsLoader.h"

#include "core/VQRLog.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/Resources.h"

std::shared_ptr<AssetsLoader> AssetsLoader::Loader(const std::string& url, const engine::AssetType* type,
                                                   LoaderMode loaderMode) {
    if (type == nullptr) {
        VQRLog::Error("AssetsLoader", "type is null, url is {0}", url);
        return nullptr;
    }
    return AutoNew<AssetsLoader>(url, type, loaderMode);
}

AbstractLoader::Result AssetsLoader::LoadFrom(engine::AssetBundle& bundle) const {
    return std::make_shared<engine::AssetArray>(*Type(), bundle.LoadAllAssets(*Type()));
}

std::shared_ptr<engine::AssetBundleRequest> AssetsLoader::RequestFrom(engine::AssetBundle& bundle) const {
    return bundle.LoadAllAssetsAsync(*Type());
}

AbstractLoader::Result AssetsLoader::ResultOf(engine::AssetBundleRequest& request) const {
    return std::make_shared<engine::AssetArray>(*Type(), request.allAssets());
}

// Unloads item by item, last one first, and only when the array's element type allows it; other
// kinds and unsuccessful loads are left alone.
void AssetsLoader::DoDispose() {
    if (!IsTrulySuccess()) return;
    const auto array = std::dynamic_pointer_cast<engine::AssetArray>(ResultObject());
    if (!array || !IsSingleUnloadKind(array->elementType())) return;
    const auto& items = array->items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) engine::Resources::UnloadAsset(it->get());
}
