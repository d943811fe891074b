/*
 * Holds the pipeline settings to their ranges and finds renderers by index. Lookups go through
 * GetRenderData, whose bounds check turns a bad index into null.
 */
#include "engine/pipeline/PipelineAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/pipeline/PipelineRenderer.h"

namespace engine {
namespace {

// Needs a value of at least 1. For 3000 the neighbours are 2048 and 4096, at distances 952 and
// 1096, so 2048 wins; a tie such as 3072 goes to the lower one.
int nearestPowerOfTwo(int value) {
    int lower = 1;
    while (lower * 2 <= value) lower *= 2;
    const int upper = lower * 2;
    return value - lower <= upper - value ? lower : upper;
}

}  // namespace

PipelineAsset::PipelineAsset(std::string name) : Asset(std::move(name)) {}

void PipelineAsset::setRenderScale(float value) {
    // NaN compares false with both bounds, so clamping would not bring it into range.
    if (std::isnan(value)) return;
    renderScale_ = std::clamp(value, 0.1f, 2.0f);
}

void PipelineAsset::setMaxAdditionalLightsCount(int value) {
    maxAdditionalLights_ = std::clamp(value, 0, kMaxPerObjectLights);
}

void PipelineAsset::setMainLightShadowmapResolution(int value) {
    shadowmapResolution_ = nearestPowerOfTwo(std::clamp(value, 256, 4096));
}

void PipelineAsset::setShadowCascadeCount(int value) {
    if (value < 1 || value > 4) {
        throw std::invalid_argument("shadow cascade count " + std::to_string(value) + " is not 1, 2, 3 or 4");
    }
    shadowCascades_ = value;
}

std::shared_ptr<RendererData> PipelineAsset::GetRenderData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= rendererDataList.size()) return nullptr;
    return rendererDataList[index];
}

void PipelineAsset::SetForWardRendererPostProcessData(std::shared_ptr<PostProcessData> postProcessData, int index) {
    auto* forward = dynamic_cast<ForwardRendererData*>(GetRenderData(index).get());
    if (forward != nullptr) forward->postProcessData = std::move(postProcessData);
}

PipelineRenderer* PipelineAsset::GetRenderer(int index) {
    std::shared_ptr<RendererData> data = GetRenderData(index);
    // The default index is checked the same way, so an empty list or a bad default ends in null.
    if (!data) data = GetRenderData(defaultRendererIndex);
    return data ? &data->renderer() : nullptr;
}

}  // namespace engine
