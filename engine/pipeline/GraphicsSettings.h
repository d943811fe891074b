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
    // Milliseconds a frame may spend uploading textures and meshes that load in the background.
    inline static int asyncUploadTimeSlice = 2;
};

// The asset that renders now: the quality override when set, else the graphics setting. An
// asset unloaded since it was set counts as none.
inline PipelineAsset* CurrentRenderPipeline() {
    PipelineAsset* asset = QualitySettings::renderPipeline ? QualitySettings::renderPipeline.get()
                                                           : GraphicsSettings::renderPipelineAsset.get();
    return IsAlive(asset) ? asset : nullptr;
}

}  // namespace engine
