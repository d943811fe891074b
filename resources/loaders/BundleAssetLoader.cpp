/*
 * Finds the bundle an asset path belongs to, loads it through its own loader, then lets the
 * subclass take the assets out of it. Init records the bundle as a dependency and must run before
 * either load, since both read its url from there. Both paths end in one OnFinish call, with null
 * when no bundle came.
 */
#include "resources/loaders/BundleAssetLoader.h"

#include <array>

#include "engine/bundle/AssetBundle.h"
#include "resources/ResModule.h"
#include "resources/loaders/AssetBundleLoader.h"

using engine::AssetType;

void BundleAssetLoader::Init(const std::string& url, const engine::AssetType* type, LoaderMode loaderMode) {
    AbstractLoader::Init(url, type, loaderMode);
    SetDependency(Dependency(typeid(AssetBundleLoader), ResModule::GetABUrl(url, false), &AssetType::AssetBundle, false));
}

bool BundleAssetLoader::IsSingleUnloadKind(const engine::AssetType& type) {
    static const std::array<const AssetType*, 9> kinds = {
        &AssetType::AnimatorController, &AssetType::AudioClip, &AssetType::Material,      &AssetType::SceneData,
        &AssetType::Sprite,             &AssetType::TextAsset, &AssetType::Texture,       &AssetType::AnimationClip,
        &AssetType::RenderTexture,
    };
    for (const AssetType* kind : kinds) {
        // IsA also accepts kinds derived from a listed one.
        if (type.IsA(*kind)) return true;
    }
    return false;
}

// The dependency's flag follows the bundle loader's success, so a failed or null loader leaves
// nothing marked as held.
std::shared_ptr<engine::AssetBundle> BundleAssetLoader::BundleOf(const std::shared_ptr<AbstractLoader>& bundleLoader) {
    const bool ok = bundleLoader && bundleLoader->IsSuccess();
    if (GetDependency()) MutableDependency()->IsSuccess = ok;
    return ok ? std::dynamic_pointer_cast<engine::AssetBundle>(bundleLoader->ResultObject()) : nullptr;
}

void BundleAssetLoader::Load() {
    const auto bundleLoader = AssetBundleLoader::Loader(GetDependency()->Url, LoaderMode::Sync);
    if (bundleLoader) bundleLoader->Start();
    const std::shared_ptr<engine::AssetBundle> bundle = BundleOf(bundleLoader);
    OnFinish(bundle ? LoadFrom(*bundle) : nullptr);
}

void BundleAssetLoader::LoadAsync() {
    StartFrameTask(LoadRoutine(std::static_pointer_cast<BundleAssetLoader>(shared_from_this())));
}

// Takes the loader as a shared pointer by value: the coroutine frame keeps it alive across the
// frames spent waiting.
engine::Routine BundleAssetLoader::LoadRoutine(std::shared_ptr<BundleAssetLoader> self) {
    const auto bundleLoader = AssetBundleLoader::Loader(self->GetDependency()->Url, LoaderMode::Async);
    if (bundleLoader) bundleLoader->Start();
    while (bundleLoader && !bundleLoader->IsCompleted()) co_await engine::NextFrame{};
    const std::shared_ptr<engine::AssetBundle> bundle = self->BundleOf(bundleLoader);
    // Without a bundle there is nothing to request from, but the load must still be finished.
    if (!bundle) {
        self->OnFinish(nullptr);
        co_return;
    }
    const std::shared_ptr<engine::AssetBundleRequest> request = self->RequestFrom(*bundle);
    while (!request->isDone()) co_await engine::NextFrame{};
    self->OnFinish(self->ResultOf(*request));
}
