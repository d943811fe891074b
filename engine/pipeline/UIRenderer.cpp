/*
 * Draws the UI camera into textures this renderer owns, then composites the result over the camera
 * target. BeginCamera makes the textures fit the current target size before Setup queues the UI
 * draw, an active after-render hook's pass and the overlay pass. The draw pass and the overlay
 * material both refer to these textures, so whenever they are remade both have to be pointed at
 * the new ones.
 */
#include "engine/pipeline/UIRenderer.h"

#include "engine/pipeline/IAfterRenderStub.h"
#include "engine/pipeline/IBeforeOpaquePassStub.h"
#include "engine/pipeline/RendererData.h"
#include "engine/pipeline/RenderingData.h"

namespace engine {

UIRenderer::UIRenderer(UIRendererData& data)
    : PipelineRenderer(data),
      ui_(RenderPassEvent::BeforeRenderingOpaques, RenderQueueRange::all(), SortingCriteria::CommonTransparent) {}

UIRenderer::~UIRenderer() { FreeTextures(); }

void UIRenderer::FreeTextures() {
    // Destroy comes before reset because reset clears the pointer it needs.
    Object::Destroy(uiTexture_.get());
    Object::Destroy(uiDepth_.get());
    uiTexture_.reset();
    uiDepth_.reset();
}

// Width and height are compared on their own: a rotated screen keeps their sum.
void UIRenderer::MakeTextures(int width, int height) {
    if (uiTexture_ && uiTexture_->width() == width && uiTexture_->height() == height) return;
    FreeTextures();
    uiTexture_ = std::make_shared<RenderTexture>(kUITextureName,
                                                 RenderTextureDescriptor{width, height, RenderTextureFormat::SRGB32, 0});
    uiDepth_ = std::make_shared<RenderTexture>(kUIDepthName,
                                               RenderTextureDescriptor{width, height, RenderTextureFormat::Depth, 32});
    uiTexture_->Create();
    uiDepth_->Create();
    ui_.SetOwnTarget(RenderTargetIdentifier::Of(uiTexture_.get()), RenderTargetIdentifier::Of(uiDepth_.get()),
                     Color::clear());
    // On the first call overlay_ is still null and Setup sets the texture instead; after a resize
    // the material would otherwise keep naming the destroyed one.
    if (overlay_) overlay_->SetTexture(ShaderProperty::ToID(kOverlayProperty), uiTexture_.get());
}

void UIRenderer::BeginCamera(CommandBuffer&, RenderingData& renderingData) {
    const Camera& camera = *renderingData.cameraData.camera;
    const RenderTexture* target = renderingData.cameraData.targetTexture;
    // A target texture's own size wins over the camera's pixel size.
    MakeTextures(target ? target->width() : camera.pixelWidth(), target ? target->height() : camera.pixelHeight());
    SetCameraTargets(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Of(uiDepth_.get()));
}

void UIRenderer::Setup(RenderingData& renderingData) {
    const Camera& camera = *renderingData.cameraData.camera;
    EnqueuePass(&ui_);
    // Tried again on each call until the hook supplies a material; after that the pass and
    // material are kept.
    if (!overlayPass_) {
        IBeforeOpaquePassStub* composer = FindHook<IBeforeOpaquePassStub>(camera);
        std::shared_ptr<Material> material = composer ? composer->GetProperMaterial() : nullptr;
        if (material) {
            overlay_ = material;
            overlay_->SetTexture(ShaderProperty::ToID(kOverlayProperty), uiTexture_.get());
            overlayPass_ = std::make_unique<FinalBlitPass>(RenderPassEvent::AfterRendering, overlay_);
            // Source and destination are the same, so it is the material that brings the UI in,
            // through its overlay texture.
            overlayPass_->Setup(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget());
        }
    }
    // The hook's pass first: it reads the frame before the UI is composited into it.
    IAfterRenderStub* after = FindHook<IAfterRenderStub>(camera);
    if (after != nullptr && after->IsActive()) {
        after->SetMat4CombineOverlay(overlay_);
        EnqueuePass(after->GetPassToEnqueue());
    }
    EnqueuePass(overlayPass_.get());
}

}  // namespace engine
