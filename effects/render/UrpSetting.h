#pragma once
#include <memory>

#include "engine/pipeline/PipelineAsset.h"

// The scripts' front of the active pipeline asset: it installs the game's asset at start-up and
// reads and writes ten of its settings. Every property works on the asset active at the time of
// the call; without one, reads and writes fail with an error the scripts see.
class UrpSetting {
public:
    static constexpr const char* kPostProcessDataPath = "Materials/UrpAssets/CustomPostProcessData";
    static constexpr const char* kPipelineAssetPath = "Materials/UrpAssets/UniversalRenderPipelineAsset";

    // Loads the game's pipeline asset and its post-processing data and makes the asset active at
    // every quality level. When the asset cannot be loaded the failure is logged and the active
    // pipeline stays as it was.
    static void ReloadAsset();
    static std::shared_ptr<engine::PipelineAsset> GetUrpAsset();

    static float renderScale();
    static void setRenderScale(float value);
    static float depthRTScale();
    static void setDepthRTScale(float value);
    static bool supportsHDR();
    static void setSupportsHDR(bool value);
    static bool supportsMainLightShadows();
    static void setSupportsMainLightShadows(bool value);
    static bool supportsCameraDepthTexture();
    static void setSupportsCameraDepthTexture(bool value);
    static bool useSRPBatcher();
    static void setUseSRPBatcher(bool value);
    static bool postProcessOpen();
    static void setPostProcessOpen(bool value);
    static int maxAdditionalLightsCount();
    static void setMaxAdditionalLightsCount(int value);
    static int mainLightShadowmapResolution();
    static void setMainLightShadowmapResolution(int value);
    // 1 to 4; other values throw std::invalid_argument and keep the setting.
    static int shadowCascadeCount();
    static void setShadowCascadeCount(int value);
};
