#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/pipeline/PostProcessData.h"
#include "engine/pipeline/RendererFeature.h"

namespace engine {

class PipelineRenderer;

// A renderer's settings and its features. The runtime renderer is made on first use; after
// SetDirty it brings its features in line with the list (new ones made, removed ones disposed).
class RendererData : public Asset {
public:
    explicit RendererData(std::string name);
    ~RendererData() override;
    const AssetType& type() const override { return AssetType::Object; }

    std::vector<std::shared_ptr<RendererFeature>> rendererFeatures;

    void SetDirty() { dirty_ = true; }
    bool isInvalidated() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

    PipelineRenderer& renderer();

protected:
    virtual std::unique_ptr<PipelineRenderer> CreateRenderer() = 0;

private:
    std::unique_ptr<PipelineRenderer> renderer_;
    bool dirty_ = true;
};

// The scene cameras' renderer: opaque and transparent draws, post-processing data.
class ForwardRendererData : public RendererData {
public:
    explicit ForwardRendererData(std::string name = "ForwardRenderer") : RendererData(std::move(name)) {}
    std::shared_ptr<PostProcessData> postProcessData;

protected:
    std::unique_ptr<PipelineRenderer> CreateRenderer() override;
};

// The UI camera's renderer: the UI into a texture of its own, composited over the frame.
class UIRendererData : public RendererData {
public:
    explicit UIRendererData(std::string name = "UIRenderer") : RendererData(std::move(name)) {}

protected:
    std::unique_ptr<PipelineRenderer> CreateRenderer() override;
};

}  // namespace engine
