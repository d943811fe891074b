/*
 * Blurs a camera's frame into a texture of half the target's size and publishes that texture for
 * shaders to read. Setup only stores the settings, and Execute reads them each time it runs.
 * Execute records its copies into a pooled command buffer, passing the image back and forth
 * between two small temporary textures before copying it to the lasting result. That result is
 * kept between frames, replaced by MakeResult when the size changes and freed by the destructor.
 */
#include "effects/render/BlurPass.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/IAfterRenderStub.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/ShaderGlobals.h"

namespace {

struct Ids {
    int downSampleValue = engine::ShaderProperty::ToID("_DownSampleValue");
    int maskTex = engine::ShaderProperty::ToID("_MaskTex");
    int published = engine::ShaderProperty::ToID(BlurPass::kPublishedName);
};

// The names are looked up at the first call and then kept, so nothing is resolved during static
// initialisation or again in later frames.
const Ids& ids() {
    static const Ids names;
    return names;
}

}  // namespace

BlurPass::BlurPass(engine::RenderPassEvent event, std::shared_ptr<engine::Material> blur,
                   std::shared_ptr<engine::Material> overlay)
    : blurMaterial(std::move(blur)), m_OverlayMat(std::move(overlay)) {
    // The event belongs to the base class, so it is set here and not in the initialiser list.
    renderPassEvent = event;
    m_TemporaryColorTexture01.Init("_TemporaryColorTexture1");
    m_TemporaryColorTexture02.Init("_TemporaryColorTexture2");
    Preview_Color_RT.Init("_CameraColorTexture");
}

BlurPass::~BlurPass() { FreeResult(); }

void BlurPass::Setup(int downSampleNum, float blurSpreadSize, int blurIterations, bool needMask, bool needBlack,
                     engine::Asset* blurMask, engine::Asset* mask) {
    m_DownSampleNum = downSampleNum;
    m_BlurSpreadSize = blurSpreadSize;
    m_BlurIterations = blurIterations;
    m_NeedMask = needMask;
    m_NeedBlack = needBlack;
    m_BlurMask = blurMask;
    m_Mask = mask;
}

// Unpublishes before destroying, so the shader globals don't keep naming a dead texture. Without a
// result it does nothing, so it can be called before the first Execute.
void BlurPass::FreeResult() {
    if (!_BLUR_Color_RT) return;
    engine::ShaderGlobals::UnpublishTexture(_BLUR_Color_RT.get());
    engine::Object::Destroy(_BLUR_Color_RT.get());
    _BLUR_Color_RT.reset();
}

void BlurPass::MakeResult(int width, int height, engine::RenderTextureFormat format) {
    if (_BLUR_Color_RT && _BLUR_Color_RT->width() == width && _BLUR_Color_RT->height() == height) return;
    FreeResult();
    _BLUR_Color_RT = std::make_shared<engine::RenderTexture>(kResultName,
                                                              engine::RenderTextureDescriptor{width, height, format, 0});
    _BLUR_Color_RT->anisoLevel = 0;
    _BLUR_Color_RT->filterMode = engine::FilterMode::Bilinear;
    _BLUR_Color_RT->Create();
    // The identifier names this particular texture, so it must be renewed with each replacement;
    // Execute copies through it.
    BLUR_RT_Color_Handle = engine::RenderTargetIdentifier::Of(_BLUR_Color_RT.get());
}

void BlurPass::Execute(engine::RenderContext& context, engine::RenderingData& renderingData) {
    const engine::CameraData& camera = renderingData.cameraData;
    const engine::RenderTargetIdentifier source = camera.targetTexture
                                                      ? engine::RenderTargetIdentifier::Of(camera.targetTexture)
                                                      : engine::RenderTargetIdentifier::CameraTarget();
    // With the defaults, 2 and 3.0, this gives 1 / 4 * 3 = 0.75.
    const float spread = 1.0f / std::pow(2.0f, static_cast<float>(m_DownSampleNum)) * m_BlurSpreadSize;
    engine::Material* blur = blurMaterial.get();
    if (blur != nullptr) blur->SetFloat(ids().downSampleValue, spread);

    const engine::RenderTextureDescriptor& target = camera.cameraTargetDescriptor;
    const int halfWidth = target.width / 2;
    const int halfHeight = target.height / 2;
    MakeResult(halfWidth, halfHeight, target.colorFormat);
    // Each step of down-sampling halves the half size again: a 1920x1080 target has a 960x540
    // result and, at 2, temporaries of 240x135.
    const engine::RenderTextureDescriptor small{halfWidth >> m_DownSampleNum, halfHeight >> m_DownSampleNum,
                                                target.colorFormat, 0};
    const auto t1 = m_TemporaryColorTexture01.Identifier();
    const auto t2 = m_TemporaryColorTexture02.Identifier();

    const engine::CommandBufferPool::Scoped cmd("Rapid Blur");
    cmd->GetTemporaryRT(m_TemporaryColorTexture01.id, small, engine::FilterMode::Bilinear);
    cmd->GetTemporaryRT(m_TemporaryColorTexture02.id, small, engine::FilterMode::Bilinear);
    cmd->BeginSample("Blur");
    // The image ends up in t1 after these two copies, which is where the loop and the final copy
    // expect it.
    cmd->Blit(source, t2, m_OverlayMat.get(), -1);
    cmd->Blit(t2, t1, blur, 0);
    // Each iteration widens the spread: the buffer runs before the material changes again.
    for (int i = 0; i < m_BlurIterations; ++i) {
        // Clearing after the submit keeps the copies already run from being repeated by the next
        // one.
        context.ExecuteCommandBuffer(*cmd);
        cmd->Clear();
        // The first round keeps the starting spread: from 0.75, two iterations use 0.75 and 1.75.
        if (blur != nullptr) blur->SetFloat(ids().downSampleValue, spread + static_cast<float>(i));
        // One pass out to t2 and one back, so t1 holds the current image after any number of
        // rounds, none included.
        cmd->Blit(t1, t2, blur, 1);
        cmd->Blit(t2, t1, blur, 2);
    }
    if (m_NeedBlack) {
        if (blur != nullptr) blur->SetTexture(ids().maskTex, m_Mask.get());
        // Goes by way of t2 because a copy can't read and write the same texture.
        cmd->Blit(t1, t2, blur, 4);
        cmd->Blit(t2, BLUR_RT_Color_Handle);
    } else {
        cmd->Blit(t1, BLUR_RT_Color_Handle);
    }
    // Publishes the lasting result and not a temporary, so the global stays usable after the two
    // releases below.
    cmd->SetGlobalTexture(ids().published, BLUR_RT_Color_Handle);
    cmd->ReleaseTemporaryRT(m_TemporaryColorTexture01.id);
    cmd->ReleaseTemporaryRT(m_TemporaryColorTexture02.id);
    cmd->EndSample("Blur");
    // Also runs the copies of the last iteration, which the loop recorded but did not submit. The
    // hook is told only after this.
    context.ExecuteCommandBuffer(*cmd);

    if (auto* hook = engine::PipelineRenderer::FindHook<engine::IAfterRenderStub>(*camera.camera)) hook->setBlurEnd();
}
