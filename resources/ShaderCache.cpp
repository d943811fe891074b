/*
 * Keeps a table of shaders by name, filled as asynchronously loaded bundles arrive, and answers
 * lookups from it before asking the engine. Initialize empties the table and requests each bundle;
 * the completion callback registers what a bundle holds, and for the UI bundle then re-points the
 * default materials. A lookup made before its bundle has arrived falls through to the engine.
 */
#include "resources/ShaderCache.h"

#include "engine/bundle/AsciiLower.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Text.h"
#include "resources/loaders/AssetBundleLoader.h"

namespace {

void RegisterShadersOf(engine::AssetBundle& bundle, std::unordered_map<std::string, std::shared_ptr<engine::Shader>>& table) {
    for (const std::string& name : bundle.GetAllAssetNames()) {
        auto shader = std::dynamic_pointer_cast<engine::Shader>(bundle.LoadAsset(name, engine::AssetType::Shader));
        // The key is the shader's own name, not its asset name in the bundle; a later shader of
        // the same name replaces the earlier one.
        if (shader) table[shader->name()] = std::move(shader);
    }
}

void PointDefaultMaterialsAtUiShader() {
    const auto shader = ShaderCache::LoadShader("UI/Default");
    engine::Graphic::DefaultGraphicMaterial()->setShader(shader);
    engine::Graphic::DefaultGrayMaterial()->setShader(shader);
    engine::Text::DefaultTextMaterial()->setShader(shader);
}

}  // namespace

std::string ShaderCache::BundleUrlOf(const std::string& bundleName) {
    return "shaders/" + engine::AsciiLower(bundleName) + ".bytes";
}

void ShaderCache::Initialize() {
    Clear();
    for (const char* name : kBundleNames) LoadShaders(name);
}

// The reference the factory takes is kept on purpose: the shader bundles live until the reset.
void ShaderCache::LoadShaders(const std::string& bundleName) {
    const auto loader = AssetBundleLoader::Loader(BundleUrlOf(bundleName), LoaderMode::Async);
    if (!loader) return;
    // Captured weakly, since a strong capture would let the loader keep itself alive through its
    // own callback.
    std::weak_ptr<AssetBundleLoader> weak = loader;
    loader->AddCallback([weak, bundleName](bool isSuccess, const AbstractLoader::Result&) {
        const auto finished = weak.lock();
        if (!isSuccess || !finished) return;
        if (const auto bundle = finished->Bundle()) RegisterShadersOf(*bundle, _shaders);
        // Must follow the registration: it looks up "UI/Default" through the table just filled.
        if (bundleName == "UIShader") PointDefaultMaterialsAtUiShader();
    });
    loader->Start();
}

std::shared_ptr<engine::Shader> ShaderCache::LoadShader(const std::string& shaderName) {
    if (const auto found = _shaders.find(shaderName); found != _shaders.end()) return found->second;
    return engine::Shader::Find(shaderName);
}
