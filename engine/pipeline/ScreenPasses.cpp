/*
 * Implements a pass that draws the renderers of one queue range and a pass that copies one target
 * to another. SetOwnTarget and Setup only store values for them; the work happens later, in
 * Configure and Execute.
 */
#include "engine/pipeline/ScreenPasses.h"

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/RenderContext.h"

namespace engine {

DrawObjectsPass::DrawObjectsPass(RenderPassEvent event, RenderQueueRange range, SortingCriteria sorting)
    : range_(range), sorting_(sorting) {
    renderPassEvent = event;
}

void DrawObjectsPass::SetOwnTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth,
                                   const Color& clear) {
    ownTarget_ = true;
    color_ = color;
    depth_ = depth;
    clear_ = clear;
}

void DrawObjectsPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {
    // Without a target of its own the pass configures nothing, so it overrides neither target nor
    // clear.
    if (!ownTarget_) return;
    ConfigureTarget(color_, depth_);
    ConfigureClear(true, true, clear_);
}

void DrawObjectsPass::Execute(RenderContext& context, RenderingData&) {
    FilteringSettings filtering;
    filtering.renderQueueRange = range_;
    DrawingSettings drawing;
    drawing.sorting = sorting_;
    context.DrawRenderers(drawing, filtering);
}

FinalBlitPass::FinalBlitPass(RenderPassEvent event, std::shared_ptr<Material> material)
    : material_(std::move(material)) {
    renderPassEvent = event;
}

void FinalBlitPass::Setup(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination) {
    source_ = source;
    destination_ = destination;
}

void FinalBlitPass::Execute(RenderContext& context, RenderingData&) {
    // A plain copy of a target onto itself would change nothing, but with a material the blit
    // still runs, which is how UIRenderer composites over the camera target in place.
    if (source_ == destination_ && !material_) return;
    const CommandBufferPool::Scoped cmd("Final Blit");
    cmd->Blit(source_, destination_, material_.get(), -1);
    context.ExecuteCommandBuffer(*cmd);
}

}  // namespace engine
