#include "effects/render/RapidBlur.h"

#include "engine/services/SystemInfo.h"
#include "resources/ShaderCache.h"

engine::RenderPass* RapidBlur::GetPassToEnqueue() {
    if (!mRenderPass) {
        mRenderPass = std::make_unique<BlurPass>(engine::RenderPassEvent::AfterRendering, GetProperMaterial(), mBlitMat);
    }
    mRenderPass->Setup(DownSampleNum, BlurSpreadSize, BlurIterations, needMask, needBlack, BlurMask.get(), Mask.get());
    return mRenderPass.get();
}

std::shared_ptr<engine::Material> RapidBlur::GetProperMaterial() {
    if (!CurShader) CurShader = ShaderCache::LoadShader(ShaderName);
    if (!CurMaterial && CurShader) CurMaterial = std::make_shared<engine::Material>(ShaderName, CurShader);
    return CurMaterial;
}

void RapidBlur::setBlurEnd() {
    startBlur = false;
    SetCamerasEnabled(false);
    SwitchCanvasCamera(postCamera.get());
}

void RapidBlur::SwitchCanvasCamera(engine::Camera* camera) {
    if (canvas && camera != nullptr) canvas->worldCamera = camera;
}

void RapidBlur::Start() {
    if (!CurShader) CurShader = ShaderCache::LoadShader(ShaderName);
    if (!engine::SystemInfo::supportsImageEffects) setEnabled(false);
}

void RapidBlur::OnDisable() {
    SetCamerasEnabled(true);
    SwitchCanvasCamera(uiCamera.get());
}
