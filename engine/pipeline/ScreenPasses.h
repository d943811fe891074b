#pragma once
#include <memory>

#include "engine/pipeline/DrawSettings.h"
#include "engine/pipeline/RenderPass.h"

namespace engine {

class Material;

// A renderer's own draw of the visible renderers in a queue range, into the camera's targets or
// into a target of its own that it clears first.
class DrawObjectsPass : public RenderPass {
public:
    DrawObjectsPass(RenderPassEvent event, RenderQueueRange range, SortingCriteria sorting);
    void SetOwnTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth, const Color& clear);

    void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    RenderQueueRange range_;
    SortingCriteria sorting_;
    bool ownTarget_ = false;
    RenderTargetIdentifier color_;
    RenderTargetIdentifier depth_;
    Color clear_ = Color::clear();
};

// Copies the frame from one target to another, through a material when it has one.
class FinalBlitPass : public RenderPass {
public:
    FinalBlitPass(RenderPassEvent event, std::shared_ptr<Material> material);
    void Setup(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);
    const std::shared_ptr<Material>& material() const { return material_; }

    void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    std::shared_ptr<Material> material_;
    RenderTargetIdentifier source_;
    RenderTargetIdentifier destination_;
};

}  // namespace engine
