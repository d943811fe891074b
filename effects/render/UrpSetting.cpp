/*
 * Forwards each setting to whichever pipeline asset is current at the time of the call, and
 * replaces that asset in ReloadAsset. No asset is cached here, so accessors follow a swap at once.
 * They all go through active(), which throws when there is no asset, while GetUrpAsset answers the
 * same case with null.
 */
#include "effects/render/UrpSetting.h"

#include <stdexcept>

#include "core/VQRLog.h"
#include "engine/bundle/AssetType.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "resources/ResManager.h"

namespace {

constexpr const char* kTag = "UrpSetting";

engine::PipelineAsset& active() {
    engine::PipelineAsset* asset = engine::CurrentRenderPipeline();
    if (asset == nullptr) throw std::runtime_error("no render pipeline asset is active");
    return *asset;
}

}  // namespace

void UrpSetting::ReloadAsset() {
    // Loaded ahead of the pipeline asset so that the callback can attach it before the asset
    // becomes active.
    const auto postProcessData =
        ResManager::LoadAsset<engine::PostProcessData>(kPostProcessDataPath, engine::AssetType::PostProcessData);
    std::shared_ptr<engine::PipelineAsset> loaded;
    ResManager::LoadAsset(kPipelineAssetPath, engine::AssetType::PipelineAsset,
                          [&](bool, const ResManager::Object& asset, const std::shared_ptr<AbstractLoader>&) {
                              // The callback writes to a local variable, so it has to run before
                              // LoadAsset returns. Its success flag is ignored: the cast decides,
                              // and an asset of another type counts as not loaded.
                              loaded = std::dynamic_pointer_cast<engine::PipelineAsset>(asset);
                              if (loaded) loaded->SetForWardRendererPostProcessData(postProcessData, 0);
                          });
    if (!loaded) {
        VQRLog::Error(kTag, "ReloadAsset: '{0}' did not load as a pipeline asset; the active pipeline stays",
                      kPipelineAssetPath);
        return;
    }
    engine::GraphicsSettings::renderPipelineAsset = loaded;
    // A quality level's own pipeline takes precedence over the graphics default, so it is cleared
    // to let the new asset apply.
    engine::QualitySettings::renderPipeline.reset();
}

// The current pipeline comes as a raw pointer; this finds the shared pointer that owns it, first
// in the quality override and otherwise in the graphics default.
std::shared_ptr<engine::PipelineAsset> UrpSetting::GetUrpAsset() {
    engine::PipelineAsset* current = engine::CurrentRenderPipeline();
    if (current == nullptr) return nullptr;
    if (engine::QualitySettings::renderPipeline.get() == current) return engine::QualitySettings::renderPipeline;
    return engine::GraphicsSettings::renderPipelineAsset;
}

// Values written through these accessors belong to the asset; ReloadAsset does not copy them to
// the one it installs.
float UrpSetting::renderScale() { return active().renderScale(); }
void UrpSetting::setRenderScale(float value) { active().setRenderScale(value); }
float UrpSetting::depthRTScale() { return active().depthRTScale; }
void UrpSetting::setDepthRTScale(float value) { active().depthRTScale = value; }
bool UrpSetting::supportsHDR() { return active().supportsHDR; }
void UrpSetting::setSupportsHDR(bool value) { active().supportsHDR = value; }
bool UrpSetting::supportsMainLightShadows() { return active().supportsMainLightShadows; }
void UrpSetting::setSupportsMainLightShadows(bool value) { active().supportsMainLightShadows = value; }
bool UrpSetting::supportsCameraDepthTexture() { return active().supportsCameraDepthTexture; }
void UrpSetting::setSupportsCameraDepthTexture(bool value) { active().supportsCameraDepthTexture = value; }
bool UrpSetting::useSRPBatcher() { return active().useSRPBatcher; }
void UrpSetting::setUseSRPBatcher(bool value) { active().useSRPBatcher = value; }
bool UrpSetting::postProcessOpen() { return active().postProcessOpen; }
void UrpSetting::setPostProcessOpen(bool value) { active().postProcessOpen = value; }
int UrpSetting::maxAdditionalLightsCount() { return active().maxAdditionalLightsCount(); }
// PlanarReflection sets this to 0 while it renders a reflection and then writes back the count it
// read before.
void UrpSetting::setMaxAdditionalLightsCount(int value) { active().setMaxAdditionalLightsCount(value); }
int UrpSetting::mainLightShadowmapResolution() { return active().mainLightShadowmapResolution(); }
void UrpSetting::setMainLightShadowmapResolution(int value) { active().setMainLightShadowmapResolution(value); }
int UrpSetting::shadowCascadeCount() { return active().shadowCascadeCount(); }
void UrpSetting::setShadowCascadeCount(int value) { active().setShadowCascadeCount(value); }
