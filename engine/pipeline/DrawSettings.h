#pragma once
#include <string_view>

#include "engine/pipeline/ShaderProperty.h"

namespace engine {

struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;

    static constexpr RenderQueueRange all() { return {0, 5000}; }
    static constexpr RenderQueueRange opaque() { return {0, 2500}; }
    static constexpr RenderQueueRange transparent() { return {2501, 5000}; }
    bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

// Which visible renderers a draw takes: render queues of their materials, their object's layer
// and their rendering layers.
struct FilteringSettings {
    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    int layerMask = -1;
    unsigned renderingLayerMask = 0xffffffffu;
};

enum class SortingCriteria { None, CommonOpaque, CommonTransparent };
enum class PerObjectData { None, LightData };

// How the taken renderers are drawn: with the shader pass of this tag, in this order.
struct DrawingSettings {
    int shaderPassTagId = -1;
    SortingCriteria sorting = SortingCriteria::CommonOpaque;
    PerObjectData perObjectData = PerObjectData::None;

    DrawingSettings() = default;
    // An empty tag takes every shader.
    DrawingSettings(std::string_view passTag, SortingCriteria sortingCriteria)
        : shaderPassTagId(passTag.empty() ? -1 : ShaderProperty::ToID(passTag)), sorting(sortingCriteria) {}
};

}  // namespace engine
