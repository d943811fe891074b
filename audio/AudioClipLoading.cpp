/*
 * Loads clips by path and balances the loader references they take.
 */
#include "audio/AudioClipLoading.h"

#include "resources/ResManager.h"
#include "resources/loaders/AssetLoader.h"

namespace audioclips {
namespace {

const engine::AssetType& kClip = engine::AssetType::AudioClip;

void releaseLoader(const std::shared_ptr<AbstractLoader>& loader) {
    // A disposed loader has nothing left to give back, so it is passed over.
    if (loader && !loader->IsDisposed()) loader->Release();
}

}  // namespace

std::shared_ptr<engine::AudioClip> Load(const std::string& path) {
    if (path.empty()) return nullptr;
    if (!ResManager::IsLocalAsset(path)) {
        // The clip itself is not wanted here, so the loader is released as soon as the load
        // reports, whether or not it succeeded.
        ResManager::LoadAssetAsync(path, kClip, [](bool, const ResManager::Object&, const std::shared_ptr<AbstractLoader>& loader) {
            releaseLoader(loader);
        });
        return nullptr;
    }
    auto clip = ResManager::LoadAsset<engine::AudioClip>(path, kClip);
    // A load that yields no clip must not keep the reference it took.
    if (!clip) Release(path);
    return clip;
}

void Release(const std::string& path) {
    if (path.empty()) return;
    // The lookup uses the same asset type as Load, so it finds the loader that Load used.
    releaseLoader(AbstractLoader::GetCacheLoader<AssetLoader>(path, &kClip));
}

}  // namespace audioclips
