/*
 * Draws outlines in three stages: camera depth is copied into a temporary texture, the chosen
 * layer is drawn over it, and a full-screen material turns the result into an outlined image.
 * Setup supplies the source and destination, Configure allocates and clears the first texture,
 * Execute does the drawing and FrameCleanup releases the temporaries. The settings come from the
 * volume stack at each Execute, so the block pointer is borrowed and renewed every time.
 */
#include "effects/render/EdgeDetectRenderPass.h"

#include "core/VQRLog.h"
#include "effects/render/EdgeDetectBlock.h"
#include "effects/render/EngineMaterial.h"
#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/VolumeStack.h"
#include "engine/scene/LayerNames.h"

namespace {

constexpr const char* kTag = "EdgeDetect";

struct Ids {
    int scale = engine::ShaderProperty::ToID("_Scale");
    int depthThreshold = engine::ShaderProperty::ToID("_DepthThreshold");
    int normalThreshold = engine::ShaderProperty::ToID("_NormalThreshold");
    int depthNormalThreshold = engine::ShaderProperty::ToID("_DepthNormalThreshold");
    int depthNormalThresholdScale = engine::ShaderProperty::ToID("_DepthNormalThresholdScale");
    int color = engine::ShaderProperty::ToID("_Color");
    int clipToView = engine::ShaderProperty::ToID("_ClipToView");
    int normalsGlobal = engine::ShaderProperty::ToID("_CameraNormalsTexture");
    int edgeGlobal = engine::ShaderProperty::ToID("_EdgeTexture");
};

// A function-local static, so the property names are resolved once, when a pass first needs them.
const Ids& ids() {
    static const Ids names;
    return names;
}

}  // namespace

// The materials are made once, here. A shader that isn't found leaves a null pointer, which
// MaterialsPresent reports at Execute.
EdgeDetectRenderPass::EdgeDetectRenderPass()
    : EdgeDetectMat(MakeEngineMaterial(kEdgeShader)),
      NormalMat(MakeEngineMaterial(kNormalShader)),
      DepthCopyMat(MakeEngineMaterial(kDepthCopyShader)) {
    m_SceneNormalTexture.Init("m_CameraNormalsTexture");
    m_EdgeDetectTexture.Init("m_EdgeDetectTexture");
    // The layer mask does the narrowing: the queue range and the rendering-layer mask, with all 32
    // bits set, let everything through.
    m_FilteringSettings.renderQueueRange = engine::RenderQueueRange::all();
    m_FilteringSettings.layerMask = engine::LayerMask::GetMask(kPlayerLayer);
    m_FilteringSettings.renderingLayerMask = 0xffffffffu;
}

void EdgeDetectRenderPass::Setup(const engine::RenderTargetIdentifier& source, const engine::RenderTargetIdentifier& dest) {
    currentTarget = source;
    destination = dest;
}

void EdgeDetectRenderPass::Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) {
    engine::RenderTextureDescriptor descriptor = cameraTextureDescriptor;
    // The camera's descriptor is copied and given a depth buffer, because this texture is a draw
    // target that ConfigureClear clears in both colour and depth.
    descriptor.depthBufferBits = 24;
    // Point filtering keeps samples from mixing neighbouring texels, which would soften the steps
    // the edge search looks for.
    filterMode = engine::FilterMode::Point;
    cmd.GetTemporaryRT(m_SceneNormalTexture.id, descriptor, filterMode);
    ConfigureTarget(m_SceneNormalTexture.Identifier());
    ConfigureClear(true, true, engine::Color::black());
}

bool EdgeDetectRenderPass::MaterialsPresent() {
    // Tests in a fixed order and names only the first material missing.
    const char* missing = !EdgeDetectMat ? "EdgeDetectMat材质没找到！"
                          : !NormalMat   ? "NormalMat材质没找到！"
                          : !DepthCopyMat ? "DepthCopyMat材质没找到！"
                                          : nullptr;
    if (missing == nullptr) {
        // Re-arms the report, so a material lost after all three were present is logged again.
        reportedMissing_ = false;
        return true;
    }
    // Once, not once per camera per frame.
    if (!reportedMissing_) VQRLog::Error(kTag, "{0}", missing);
    reportedMissing_ = true;
    return false;
}

// Reads edgeDetectBlock without a test, so Execute must have found the block first.
void EdgeDetectRenderPass::SetEdgeValues(const engine::RenderingData& renderingData) {
    const Ids& id = ids();
    engine::Material& material = *EdgeDetectMat;
    material.SetFloat(id.scale, static_cast<float>(edgeDetectBlock->scale.value()));
    material.SetFloat(id.depthThreshold, edgeDetectBlock->depthThreshold.value());
    material.SetFloat(id.normalThreshold, edgeDetectBlock->normalThreshold.value());
    material.SetFloat(id.depthNormalThreshold, edgeDetectBlock->depthNormalThreshold.value());
    material.SetFloat(id.depthNormalThresholdScale, edgeDetectBlock->depthNormalThresholdScale.value());
    material.SetColor(id.color, edgeDetectBlock->edgeColor.value());
    // The inverse projection takes clip-space positions back to view space; it depends on the
    // camera, so it is set for each one.
    material.SetMatrix(id.clipToView, renderingData.cameraData.projectionMatrix.inverse());
}

void EdgeDetectRenderPass::Execute(engine::RenderContext& context, engine::RenderingData& renderingData) {
    if (!MaterialsPresent()) return;
    const engine::CameraData& camera = renderingData.cameraData;
    // Outlines count as post-processing: a camera with that switched off, or without a volume
    // stack, gets none.
    if (!camera.postProcessEnabled || camera.volumeStack == nullptr) return;
    edgeDetectBlock = camera.volumeStack->GetComponent<EdgeDetectBlock>();
    if (edgeDetectBlock == nullptr || !edgeDetectBlock->IsActive()) return;

    const engine::CommandBufferPool::Scoped cmd(k_RenderTag);
    cmd->Blit(camera.renderer->cameraDepthTarget(), m_SceneNormalTexture.Identifier(), DepthCopyMat.get(), 0);
    // DrawRenderers goes to the context and not into cmd, so the depth copy has to be submitted
    // first; left in the buffer, it would run after the characters and cover them.
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();

    // Only shaders with a pass of this tag are drawn, within the layer set in the constructor.
    engine::DrawingSettings drawing(kDepthNormalPassTag, camera.defaultOpaqueSortFlags);
    drawing.perObjectData = engine::PerObjectData::None;
    context.DrawRenderers(drawing, m_FilteringSettings);
    cmd->SetGlobalTexture(ids().normalsGlobal, m_SceneNormalTexture.Identifier());

    // Scene-view cameras still get the normals texture published, but no outline.
    if (!camera.isSceneViewCamera) {
        SetEdgeValues(renderingData);
        if (destination == engine::RenderTargetIdentifier::CameraTarget()) {
            cmd->GetTemporaryRT(m_EdgeDetectTexture.id, camera.cameraTargetDescriptor, filterMode);
            // The outlined image is made in a second texture and then copied back, since the
            // camera colour can't be read and written in the same draw.
            cmd->Blit(currentTarget, m_EdgeDetectTexture.Identifier(), EdgeDetectMat.get(), 0);
            cmd->SetGlobalTexture(ids().edgeGlobal, m_EdgeDetectTexture.Identifier());
            cmd->Blit(m_EdgeDetectTexture.Identifier(), currentTarget);
        }
    }
    context.ExecuteCommandBuffer(*cmd);
}

void EdgeDetectRenderPass::FrameCleanup(engine::CommandBuffer& cmd) {
    // The same destination test guards the allocation of m_EdgeDetectTexture in Execute, so the
    // two conditions must be changed together.
    if (destination != engine::RenderTargetIdentifier::CameraTarget()) return;
    cmd.ReleaseTemporaryRT(m_SceneNormalTexture.id);
    cmd.ReleaseTemporaryRT(m_EdgeDetectTexture.id);
}
