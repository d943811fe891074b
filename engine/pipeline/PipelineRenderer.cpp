/*
 * Drives one camera's frame. Render brings the features up to date, lets the derived renderer set
 * its targets, collects passes from the features and from Setup, sorts them and runs each, then
 * cleans up. One pooled command buffer serves all these steps, so it is cleared before each new
 * recording. The pass list holds plain pointers, so passes must outlive the frame.
 */
#include "engine/pipeline/PipelineRenderer.h"

#include <algorithm>

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/InsertionSort.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/RendererData.h"
#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/VolumeStack.h"

namespace engine {
namespace {

bool listed(const std::vector<std::shared_ptr<RendererFeature>>& list, const RendererFeature* feature) {
    return std::any_of(list.begin(), list.end(), [feature](const auto& entry) { return entry.get() == feature; });
}

}  // namespace

PipelineRenderer::PipelineRenderer(RendererData& data) : data_(data) { activePasses_.reserve(16); }

PipelineRenderer::~PipelineRenderer() {
    // Every feature in created_ has had Create called, so each Dispose here matches one.
    for (const auto& feature : created_) feature->Dispose();
}

void PipelineRenderer::EnqueuePass(RenderPass* pass) {
    if (pass != nullptr) activePasses_.push_back(pass);
}

void PipelineRenderer::SetCameraTargets(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    color_ = color;
    depth_ = depth;
}

void PipelineRenderer::SyncFeatures() {
    if (!data_.isInvalidated()) return;
    data_.ClearDirty();
    // Features no longer in the data are disposed before new ones are created; those still listed
    // keep their state.
    std::erase_if(created_, [this](const std::shared_ptr<RendererFeature>& feature) {
        if (listed(data_.rendererFeatures, feature.get())) return false;
        feature->Dispose();
        return true;
    });
    for (const auto& feature : data_.rendererFeatures) {
        // Checking created_ also means a feature listed twice is created and run once.
        if (!feature || listed(created_, feature.get())) continue;
        feature->Create();
        created_.push_back(feature);
    }
}

void PipelineRenderer::SortPasses() {
    // Equal events keep their enqueue order, so a feature's pass runs before the renderer's own
    // pass at the same event.
    InsertionSort(activePasses_,
                  [](const RenderPass* a, const RenderPass* b) { return a->renderPassEvent < b->renderPassEvent; });
}

void PipelineRenderer::Render(RenderContext& context, RenderingData& renderingData) {
    // Features made now may bring volume kinds of their own, so the stack is blended after.
    SyncFeatures();
    const CameraData& camera = renderingData.cameraData;
    // Without extra camera data the mask is -1, which has every layer bit set.
    if (camera.volumeStack != nullptr) camera.volumeStack->Update(camera.extra ? camera.extra->volumeLayerMask : -1);
    activePasses_.clear();
    const CommandBufferPool::Scoped cmd("Render Camera");
    BeginCamera(*cmd, renderingData);
    // Runs before any pass is collected, so the camera's targets are already set up when features
    // read them.
    context.ExecuteCommandBuffer(*cmd);
    for (const auto& feature : created_) {
        if (feature->isActive) feature->AddRenderPasses(*this, renderingData);
    }
    Setup(renderingData);
    SortPasses();
    for (RenderPass* pass : activePasses_) RunPass(*pass, *cmd, context, renderingData);
    // The buffer still holds the last pass's setup, or BeginCamera's commands when there were no
    // passes; executing it again would repeat them.
    cmd->Clear();
    // Cleanup waits until all passes have run, so a later pass can still read an earlier one's
    // temporaries.
    for (RenderPass* pass : activePasses_) pass->FrameCleanup(*cmd);
    FinishCamera(*cmd);
    context.ExecuteCommandBuffer(*cmd);
}

void PipelineRenderer::RunPass(RenderPass& pass, CommandBuffer& cmd, RenderContext& context,
                               RenderingData& renderingData) {
    cmd.Clear();
    // Passes can be enqueued frame after frame, so the target is reset before the two setup calls
    // choose one.
    pass.ResetTarget();
    pass.OnCameraSetup(cmd, renderingData);
    pass.Configure(cmd, renderingData.cameraData.cameraTargetDescriptor);
    if (pass.overridesTarget()) {
        cmd.SetRenderTarget(pass.colorAttachment(), pass.depthAttachment());
        if (pass.clearsDepth() || pass.clearsColor())
            cmd.ClearRenderTarget(pass.clearsDepth(), pass.clearsColor(), pass.clearColor());
    } else {
        cmd.SetRenderTarget(color_, depth_);
    }
    // Submitted before Execute, so the target is bound and cleared by the time the pass draws.
    context.ExecuteCommandBuffer(cmd);
    pass.Execute(context, renderingData);
}

}  // namespace engine
