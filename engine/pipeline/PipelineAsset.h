#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/pipeline/PostProcessData.h"
#include "engine/pipeline/RendererData.h"

namespace engine {

class PipelineRenderer;

// The render pipeline's settings and its renderers. The settings with rules keep their values
// in range through their setters; the rest are plain values.
class PipelineAsset : public Asset {
public:
    explicit PipelineAsset(std::string name);
    const AssetType& type() const override { return AssetType::PipelineAsset; }

    // The most lights one object takes besides the main light.
    static constexpr int kMaxPerObjectLights = 8;

    float renderScale() const { return renderScale_; }
    // Clamped to 0.1 to 2.
    void setRenderScale(float value);
    int maxAdditionalLightsCount() const { return maxAdditionalLights_; }
    // Clamped to 0 to kMaxPerObjectLights.
    void setMaxAdditionalLightsCount(int value);
    int mainLightShadowmapResolution() const { return shadowmapResolution_; }
    // The nearest power of two, clamped to 256 to 4096.
    void setMainLightShadowmapResolution(int value);
    int shadowCascadeCount() const { return shadowCascades_; }
    // 1 to 4; other values throw std::invalid_argument and leave the setting as it was.
    void setShadowCascadeCount(int value);

    bool supportsHDR = true;
    bool supportsMainLightShadows = true;
    bool supportsCameraDepthTexture = false;
    bool useSRPBatcher = true;
    // The framework's two settings: the scale of depth render textures and a post-processing switch.
    float depthRTScale = 1;
    bool postProcessOpen = true;

    std::vector<std::shared_ptr<RendererData>> rendererDataList;
    int defaultRendererIndex = 0;

    // Null for a negative index or one past the end.
    std::shared_ptr<RendererData> GetRenderData(int index) const;
    // Sets the post-processing data of the forward renderer data at index; any other index or
    // kind of renderer data changes nothing.
    void SetForWardRendererPostProcessData(std::shared_ptr<PostProcessData> postProcessData, int index);

    // The renderer for a camera's renderer index (-1 or an index out of range: the default); null
    // without renderer data.
    PipelineRenderer* GetRenderer(int index);

private:
    float renderScale_ = 1;
    int maxAdditionalLights_ = 4;
    int shadowmapResolution_ = 2048;
    int shadowCascades_ = 1;
};

}  // namespace engine
