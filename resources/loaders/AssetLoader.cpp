/*
 * Loads one typed asset out of an opened bundle, directly through LoadFrom or by a request whose
 * asset ResultOf returns. Both ways derive the asset name from the url, so they ask for the same
 * asset.
 */
#include "resources/loaders/AssetLoader.h"

#include "core/VQRLog.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/Resources.h"
#include "resources/ResModule.h"

std::shared_ptr<AssetLoader> AssetLoader::Loader(const std::string& url, const engine::AssetType* type,
                                                 LoaderMode loaderMode) {
    // LoadFrom and RequestFrom dereference the type, so a null one is refused before a loader
    // exists.
    if (type == nullptr) {
        VQRLog::Error("AssetLoader", "type is null, url is {0}", url);
        return nullptr;
    }
    return AutoNew<AssetLoader>(url, type, loaderMode);
}

AbstractLoader::Result AssetLoader::LoadFrom(engine::AssetBundle& bundle) const {
    return bundle.LoadAsset(ResModule::GetResName(Url()), *Type());
}

std::shared_ptr<engine::AssetBundleRequest> AssetLoader::RequestFrom(engine::AssetBundle& bundle) const {
    return bundle.LoadAssetAsync(ResModule::GetResName(Url()), *Type());
}

AbstractLoader::Result AssetLoader::ResultOf(engine::AssetBundleRequest& request) const { return request.asset(); }

void AssetLoader::DoDispose() {
    if (!IsTrulySuccess()) return;
    const auto asset = std::dynamic_pointer_cast<engine::Asset>(ResultObject());
    // Other kinds are not unloaded individually here.
    if (asset && IsSingleUnloadKind(asset->type())) engine::Resources::UnloadAsset(asset.get());
}
