/*
 * Opens the platform's manifest bundle and takes the manifest asset out of it, at once in Load or
 * over several frames in LoadRoutine. It consults no manifest itself, which is why
 * AssetBundleLoader::LoadManifest can use it before other bundles. The result is the manifest,
 * while the bundle it came from is kept in _manifestBundle until DoDispose unloads it.
 */
#include "resources/loaders/AssetBundleManifestLoader.h"

#include "core/VQRLog.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "resources/loaders/AssetBundleLoader.h"

using engine::AssetBundle;
using engine::AssetType;

namespace {
constexpr const char* kManifestAsset = "AssetBundleManifest";
}

std::shared_ptr<AssetBundleManifestLoader> AssetBundleManifestLoader::Loader(const std::string& url,
                                                                             LoaderMode loaderMode) {
    return AutoNew<AssetBundleManifestLoader>(url, &AssetType::AssetBundleManifest, loaderMode);
}

std::shared_ptr<engine::AssetBundleManifest> AssetBundleManifestLoader::Res() const {
    return std::dynamic_pointer_cast<engine::AssetBundleManifest>(ResultObject());
}

std::optional<std::string> AssetBundleManifestLoader::FindFile() const {
    auto path = AssetBundleLoader::FilePathOf(Url());
    if (!path) VQRLog::Error(ClassName(), "res info is null.");
    return path;
}

// An asset of another type becomes null here, so the load then finishes without a result.
AbstractLoader::Result AssetBundleManifestLoader::ManifestOf(const std::shared_ptr<engine::Object>& asset) const {
    return std::dynamic_pointer_cast<engine::AssetBundleManifest>(asset);
}

void AssetBundleManifestLoader::Load() {
    const std::optional<std::string> path = FindFile();
    if (!path) return OnFinish(nullptr);
    _manifestBundle = AssetBundle::LoadFromFile(*path);
    // Stays empty if the bundle did not open, so one OnFinish call covers success and failure.
    Result manifest;
    if (_manifestBundle) manifest = ManifestOf(_manifestBundle->LoadAsset(kManifestAsset, AssetType::AssetBundleManifest));
    OnFinish(manifest);
}

void AssetBundleManifestLoader::LoadAsync() {
    StartFrameTask(LoadRoutine(std::static_pointer_cast<AssetBundleManifestLoader>(shared_from_this())));
}

// Owning the loader by value keeps it alive while the routine waits.
engine::Routine AssetBundleManifestLoader::LoadRoutine(std::shared_ptr<AssetBundleManifestLoader> self) {
    const std::optional<std::string> path = self->FindFile();
    if (!path) {
        self->OnFinish(nullptr);
        co_return;
    }
    const auto bundleRequest = AssetBundle::LoadFromFileAsync(*path);
    while (!bundleRequest->isDone()) co_await engine::NextFrame{};
    // Stored before the asset is requested, so that DoDispose can reach the bundle however the
    // rest turns out.
    self->_manifestBundle = bundleRequest->assetBundle();
    if (!self->_manifestBundle) {
        self->OnFinish(nullptr);
        co_return;
    }
    const auto assetRequest = self->_manifestBundle->LoadAssetAsync(kManifestAsset, AssetType::AssetBundleManifest);
    while (!assetRequest->isDone()) co_await engine::NextFrame{};
    self->OnFinish(self->ManifestOf(assetRequest->asset()));
}

// Does not ask whether the load succeeded: a bundle that opened but held no manifest has to be
// unloaded too.
void AssetBundleManifestLoader::DoDispose() {
    if (_manifestBundle) _manifestBundle->Unload(true);
}
