#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/ScreenPasses.h"

namespace engine {

class UIRendererData;

// The UI camera's renderer. It draws the UI into a colour texture of its own ("_SRGBUITex", with
// the depth texture "_SRGB_Depth_RT"), made again whenever the camera's size changes; it hands
// that texture to the camera's before-opaque hook material and builds, once, the pass that
// composites the UI over the frame through it; and it enqueues the pass of an active
// after-render hook, after giving it the overlay material, ahead of that composition.
class UIRenderer : public PipelineRenderer {
public:
    explicit UIRenderer(UIRendererData& data);
    ~UIRenderer() override;

    static constexpr const char* kUITextureName = "_SRGBUITex";
    static constexpr const char* kUIDepthName = "_SRGB_Depth_RT";
    static constexpr const char* kOverlayProperty = "_OverlayTex";

    RenderTexture* uiTexture() const { return uiTexture_.get(); }
    RenderTexture* uiDepth() const { return uiDepth_.get(); }
    const std::shared_ptr<Material>& overlayMaterial() const { return overlay_; }
    const FinalBlitPass* overlayPass() const { return overlayPass_.get(); }

protected:
    void BeginCamera(CommandBuffer& cmd, RenderingData& renderingData) override;
    void Setup(RenderingData& renderingData) override;
    void FinishCamera(CommandBuffer&) override {}

private:
    void MakeTextures(int width, int height);
    void FreeTextures();

    std::shared_ptr<RenderTexture> uiTexture_;
    std::shared_ptr<RenderTexture> uiDepth_;
    std::shared_ptr<Material> overlay_;
    std::unique_ptr<FinalBlitPass> overlayPass_;
    DrawObjectsPass ui_;
};

}  // namespace engine
