/*
 * Frames one scene camera: BeginCamera picks and clears the targets, Setup queues the opaque draw,
 * the transparent draw and, if needed, a closing copy, and FinishCamera gives the temporaries
 * back. BeginCamera has to come first, since it decides intermediate_ and the other two act on
 * that value. Depth goes to a temporary texture in either case, while colour goes straight to the
 * camera target unless an intermediate is needed.
 */
#include "engine/pipeline/SceneRenderer.h"

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/IBeforeOpaquePassStub.h"
#include "engine/pipeline/RendererData.h"
#include "engine/pipeline/RenderingData.h"

namespace engine {
namespace {

// Size and sample count are copied from the colour descriptor so that both textures can be
// attached together.
RenderTextureDescriptor depthDescriptor(const RenderTextureDescriptor& camera) {
    RenderTextureDescriptor depth = camera;
    depth.colorFormat = RenderTextureFormat::Depth;
    depth.depthBufferBits = 32;
    return depth;
}

bool hookActive(const Camera& camera) {
    IBeforeOpaquePassStub* hook = PipelineRenderer::FindHook<IBeforeOpaquePassStub>(camera);
    return hook != nullptr && hook->IsActive();
}

}  // namespace

SceneRenderer::SceneRenderer(ForwardRendererData& data)
    : PipelineRenderer(data),
      opaques_(RenderPassEvent::BeforeRenderingOpaques, RenderQueueRange::opaque(), SortingCriteria::CommonOpaque),
      transparents_(RenderPassEvent::BeforeRenderingTransparents, RenderQueueRange::transparent(),
                    SortingCriteria::CommonTransparent),
      finalBlit_(RenderPassEvent::AfterRendering, nullptr),
      colorId_(ShaderProperty::ToID(kColorTextureName)),
      depthId_(ShaderProperty::ToID(kDepthTextureName)) {}

RenderTargetIdentifier SceneRenderer::ScreenPassTarget(const Camera& camera, const RenderTargetIdentifier& intermediate) {
    return hookActive(camera) ? intermediate : RenderTargetIdentifier::CameraTarget();
}

bool SceneRenderer::NeedsIntermediate(const RenderingData& renderingData) const {
    // One active feature is enough, whether or not it ends up adding a pass; null slots are
    // skipped.
    for (const auto& feature : data().rendererFeatures) {
        if (feature && feature->isActive) return true;
    }
    return renderingData.cameraData.renderScale != 1.0f || hookActive(*renderingData.cameraData.camera);
}

void SceneRenderer::BeginCamera(CommandBuffer& cmd, RenderingData& renderingData) {
    const CameraData& camera = renderingData.cameraData;
    const RenderTextureDescriptor& descriptor = camera.cameraTargetDescriptor;
    cmd.GetTemporaryRT(depthId_, depthDescriptor(descriptor), FilterMode::Point);
    intermediate_ = NeedsIntermediate(renderingData);
    RenderTargetIdentifier color = RenderTargetIdentifier::CameraTarget();
    const CameraClearFlags flags = camera.extra->clearFlags;
    const bool clearsColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
    if (intermediate_) {
        cmd.GetTemporaryRT(colorId_, descriptor, FilterMode::Bilinear);
        color = RenderTargetIdentifier::Temporary(colorId_);
        // A camera that keeps what is on screen starts its intermediate from it.
        if (!clearsColor) cmd.Blit(RenderTargetIdentifier::CameraTarget(), color);
    }
    SetCameraTargets(color, RenderTargetIdentifier::Temporary(depthId_));
    cmd.SetRenderTarget(color, RenderTargetIdentifier::Temporary(depthId_));
    // Skybox and SolidColor clear depth and colour, Nothing clears neither, and other flags clear
    // depth alone, which keeps the colour copied in above.
    cmd.ClearRenderTarget(flags != CameraClearFlags::Nothing, clearsColor, camera.camera->backgroundColor);
}

void SceneRenderer::Setup(RenderingData& renderingData) {
    EnqueuePass(&opaques_);
    EnqueuePass(&transparents_);
    if (!intermediate_) return;
    // With the hook active, source and destination are equal, and as finalBlit_ has no material
    // its Execute then returns without copying.
    finalBlit_.Setup(cameraColorTarget(), ScreenPassTarget(*renderingData.cameraData.camera, cameraColorTarget()));
    EnqueuePass(&finalBlit_);
}

void SceneRenderer::FinishCamera(CommandBuffer& cmd) {
    // The colour temporary was taken only under this same condition; depth was taken regardless.
    if (intermediate_) cmd.ReleaseTemporaryRT(colorId_);
    cmd.ReleaseTemporaryRT(depthId_);
}

}  // namespace engine
