#pragma once
#include <memory>

#include "effects/render/EdgeDetectRenderPass.h"
#include "engine/pipeline/RendererFeature.h"

// Adds the toon-outline pass before the transparent objects of every camera the renderer draws.
class EdgeDetectRenderFeature : public engine::RendererFeature {
public:
    void Create() override;
    void AddRenderPasses(engine::PipelineRenderer& renderer, engine::RenderingData& renderingData) override;
    void Dispose() override;

    std::unique_ptr<EdgeDetectRenderPass> m_ScriptablePass;
};
