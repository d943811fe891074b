#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/DrawSettings.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/RenderTargetIdentifier.h"

class EdgeDetectBlock;

// Redraws the "Player" characters into a normals-and-depth texture, finds edges from depth and
// normal steps in a full-screen pass and writes the outlined image back into the camera colour.
class EdgeDetectRenderPass : public engine::RenderPass {
public:
    static constexpr const char* k_RenderTag = "Toon Edge Render";
    static constexpr const char* kEdgeShader = "Hidden/Outline Post Process";
    static constexpr const char* kNormalShader = "Hidden/Normals Texture";
    static constexpr const char* kDepthCopyShader = "Hidden/CopyDepth";
    static constexpr const char* kDepthNormalPassTag = "ToonDepthNormalRender";
    static constexpr const char* kPlayerLayer = "Player";

    EdgeDetectRenderPass();

    void Setup(const engine::RenderTargetIdentifier& currentTarget, const engine::RenderTargetIdentifier& dest);

    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(engine::RenderContext& context, engine::RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    int blitShaderPassIndex = 0;
    engine::RenderTargetIdentifier destination;
    std::shared_ptr<engine::Material> EdgeDetectMat;
    std::shared_ptr<engine::Material> NormalMat;
    std::shared_ptr<engine::Material> DepthCopyMat;
    EdgeDetectBlock* edgeDetectBlock = nullptr;
    engine::RenderTargetIdentifier currentTarget;
    engine::RenderTargetHandle m_SceneNormalTexture;
    engine::RenderTargetHandle m_EdgeDetectTexture;
    engine::FilterMode filterMode = engine::FilterMode::Point;
    engine::FilteringSettings m_FilteringSettings;

private:
    // Logs the first missing material once; true while all three are there.
    bool MaterialsPresent();
    void SetEdgeValues(const engine::RenderingData& renderingData);

    bool reportedMissing_ = false;
};
