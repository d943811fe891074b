#pragma once
#include <memory>

#include "engine/pipeline/PipelineAsset.h"

namespace engine {

// The active-pipeline slot: the pipeline asset that renders, and the quality level's override
// of it. With neither set, cameras render through the built-in path.
struct GraphicsSettings {
    inline static std::shared_ptr<PipelineAsset> renderPipelineAsset;
};

struct QualitySettings {
    inline static std::shared_ptr<PipelineAsset> renderPipeline;
};

// The asset that renders now: the quality override when set, else the graphics setting.
inline PipelineAsset* CurrentRenderPipeline() {
    if (QualitySettings::renderPipeline) return QualitySettings::renderPipeline.get();
    return GraphicsSettings::renderPipelineAsset.get();
}

}  // namespace engine
