#pragma once
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/ScreenPasses.h"

namespace engine {

class ForwardRendererData;

// The scene cameras' renderer. It draws into an intermediate colour texture when features add
// passes, the render scale is not 1 or the camera's before-opaque hook is active, and copies that
// into the camera target at the end; with the hook active the frame stays in the intermediate.
class SceneRenderer : public PipelineRenderer {
public:
    explicit SceneRenderer(ForwardRendererData& data);

    static constexpr const char* kColorTextureName = "_CameraColorTexture";
    static constexpr const char* kDepthTextureName = "_CameraDepthAttachment";

    // Where its own screen passes write: its intermediate target while the camera's
    // before-opaque hook is active, else the camera target.
    static RenderTargetIdentifier ScreenPassTarget(const Camera& camera, const RenderTargetIdentifier& intermediate);

protected:
    void BeginCamera(CommandBuffer& cmd, RenderingData& renderingData) override;
    void Setup(RenderingData& renderingData) override;
    void FinishCamera(CommandBuffer& cmd) override;

private:
    bool NeedsIntermediate(const RenderingData& renderingData) const;

    DrawObjectsPass opaques_;
    DrawObjectsPass transparents_;
    FinalBlitPass finalBlit_;
    bool intermediate_ = false;
    int colorId_;
    int depthId_;
};

}  // namespace engine
