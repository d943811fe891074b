/*
 * Builds a renderer on the first call to renderer() and keeps it for the life of its data.
 */
#include "engine/pipeline/RendererData.h"

#include "engine/pipeline/SceneRenderer.h"
#include "engine/pipeline/UIRenderer.h"

namespace engine {

RendererData::RendererData(std::string name) : Asset(std::move(name)) {}

// Defined here because unique_ptr needs the complete PipelineRenderer type to delete it.
RendererData::~RendererData() = default;

PipelineRenderer& RendererData::renderer() {
    if (!renderer_) renderer_ = CreateRenderer();
    return *renderer_;
}

std::unique_ptr<PipelineRenderer> ForwardRendererData::CreateRenderer() { return std::make_unique<SceneRenderer>(*this); }

std::unique_ptr<PipelineRenderer> UIRendererData::CreateRenderer() { return std::make_unique<UIRenderer>(*this); }

}  // namespace engine
