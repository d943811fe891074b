#pragma once
#include <string>

#include "engine/bundle/Asset.h"

namespace engine {

class PipelineRenderer;
struct RenderingData;

// A piece of a renderer's frame that a game adds: made once (Create) when its renderer first
// uses it, asked to enqueue its passes for every camera, and disposed when it leaves its
// renderer data or the renderer goes.
class RendererFeature : public Asset {
public:
    explicit RendererFeature(std::string name = "NewRendererFeature") : Asset(std::move(name)) {}
    const AssetType& type() const override { return AssetType::Object; }

    bool isActive = true;

    virtual void Create() = 0;
    virtual void AddRenderPasses(PipelineRenderer& renderer, RenderingData& renderingData) = 0;
    virtual void Dispose() {}
};

}  // namespace engine
