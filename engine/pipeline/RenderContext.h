#pragma once
#include <vector>

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/DrawSettings.h"
#include "engine/pipeline/RenderTargetIdentifier.h"

namespace engine {

class PixelImage;
class RenderTexture;
class Renderer;
struct CameraData;

// Runs command buffers and renderer draws for one camera. Each operation is added to the frame
// record and, with the blit executor on, carried out on the textures' pixels at once.
class RenderContext {
public:
    explicit RenderContext(const CameraData* camera) : camera_(camera) {}

    const CameraData* camera() const { return camera_; }

    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // Draws the camera's visible renderers that pass the filter into the current target.
    void DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering);
    // Everything has run already; kept for the callers' shape.
    void Submit() {}

    // The texture an identifier names now: null for an unbound temporary or none.
    RenderTexture* Resolve(const RenderTargetIdentifier& target) const;
    // The texture a camera renders into: its target texture, else the screen.
    static RenderTexture* CameraTargetOf(const CameraData* camera);

private:
    void Run(const RenderCommand& command, int bufferNameId);
    void RunBlit(const RenderCommand& command);
    void RunClear(const RenderCommand& command);
    void RunDraw(const std::vector<Renderer*>& drawn, const DrawingSettings& drawing);
    PixelImage* CurrentDepth() const;
    void CollectRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering,
                          std::vector<Renderer*>& drawn) const;

    const CameraData* camera_;
    RenderTargetIdentifier color_ = RenderTargetIdentifier::CameraTarget();
    RenderTargetIdentifier depth_;
};

}  // namespace engine
