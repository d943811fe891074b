#pragma once
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/pipeline/RenderTargetIdentifier.h"
#include "engine/scene/GameObject.h"

namespace engine {

class CommandBuffer;
class RenderContext;
class RenderPass;
class RendererData;
class RendererFeature;
struct RenderingData;

// Renders one camera's frame: it picks the camera's colour and depth targets, lets each active
// feature enqueue its passes, adds its own, and runs them all in event order.
class PipelineRenderer {
public:
    explicit PipelineRenderer(RendererData& data);
    virtual ~PipelineRenderer();
    PipelineRenderer(const PipelineRenderer&) = delete;
    PipelineRenderer& operator=(const PipelineRenderer&) = delete;

    RendererData& data() const { return data_; }
    void EnqueuePass(RenderPass* pass);
    const std::vector<RenderPass*>& activePasses() const { return activePasses_; }

    // Valid from the time the features add their passes until the camera's frame ends.
    const RenderTargetIdentifier& cameraColorTarget() const { return color_; }
    const RenderTargetIdentifier& cameraDepthTarget() const { return depth_; }

    void Render(RenderContext& context, RenderingData& renderingData);

    // A component of the camera's object that implements the hook, or null.
    template <class Hook>
    static Hook* FindHook(const Camera& camera) {
        for (const auto& component : camera.gameObject()->components()) {
            if (!IsAlive(component.get())) continue;
            if (auto* hook = dynamic_cast<Hook*>(component.get())) return hook;
        }
        return nullptr;
    }

protected:
    // Records the targets' temporaries and clears into cmd and names them with SetCameraTargets.
    virtual void BeginCamera(CommandBuffer& cmd, RenderingData& renderingData) = 0;
    // The renderer's own passes, enqueued after the features' ones.
    virtual void Setup(RenderingData& renderingData) = 0;
    // Gives back what BeginCamera took.
    virtual void FinishCamera(CommandBuffer& cmd) = 0;
    void SetCameraTargets(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth);

private:
    void SyncFeatures();
    void SortPasses();
    void RunPass(RenderPass& pass, CommandBuffer& cmd, RenderContext& context, RenderingData& renderingData);

    RendererData& data_;
    std::vector<RenderPass*> activePasses_;
    std::vector<std::shared_ptr<RendererFeature>> created_;
    RenderTargetIdentifier color_;
    RenderTargetIdentifier depth_;
};

}  // namespace engine
