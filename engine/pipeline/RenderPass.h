#pragma once
#include "engine/math/Color.h"
#include "engine/pipeline/RenderPassEvent.h"
#include "engine/pipeline/RenderTargetIdentifier.h"
#include "engine/pipeline/RenderTextureDescriptor.h"

namespace engine {

class CommandBuffer;
class RenderContext;
struct RenderingData;

// One step of a camera's frame. Per camera the renderer calls OnCameraSetup and Configure (a
// pass may name its own target and clear there), binds the target, calls Execute, and after
// every pass has run, FrameCleanup.
class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, RenderingData& /*renderingData*/) {}
    virtual void Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {}
    virtual void Execute(RenderContext& context, RenderingData& renderingData) = 0;
    virtual void FrameCleanup(CommandBuffer& /*cmd*/) {}

    // Set inside Configure; forgotten before the next camera.
    void ConfigureTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth = {});
    void ConfigureClear(bool clearDepth, bool clearColor, const Color& color);

    bool overridesTarget() const { return overridesTarget_; }
    const RenderTargetIdentifier& colorAttachment() const { return color_; }
    const RenderTargetIdentifier& depthAttachment() const { return depth_; }
    bool clearsDepth() const { return clearDepth_; }
    bool clearsColor() const { return clearColor_; }
    const Color& clearColor() const { return clearValue_; }
    void ResetTarget();

private:
    bool overridesTarget_ = false;
    RenderTargetIdentifier color_;
    RenderTargetIdentifier depth_;
    bool clearDepth_ = false;
    bool clearColor_ = false;
    Color clearValue_ = Color::clear();
};

}  // namespace engine
