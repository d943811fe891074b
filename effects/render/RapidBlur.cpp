/*
 * Creates the blur pass on the first request and reuses it afterwards, while setBlurEnd and
 * OnDisable move the cameras and the canvas between the frozen and the live state.
 */
#include "effects/render/RapidBlur.h"

#include "engine/services/SystemInfo.h"

engine::RenderPass* RapidBlur::GetPassToEnqueue() {
    if (!mRenderPass) {
        mRenderPass = std::make_unique<BlurPass>(engine::RenderPassEvent::AfterRendering, GetProperMaterial(), mBlitMat);
    }
    // Setup runs on every request, so the reused pass receives the current settings and masks.
    mRenderPass->Setup(DownSampleNum, BlurSpreadSize, BlurIterations, needMask, needBlack, BlurMask.get(), Mask.get());
    return mRenderPass.get();
}

std::shared_ptr<engine::Material> RapidBlur::GetProperMaterial() {
    FindShader();
    return Material();
}

void RapidBlur::setBlurEnd() {
    startBlur = false;
    SetCamerasEnabled(false);
    SwitchCanvasCamera(postCamera.get());
}

// A null camera leaves the canvas on its present one.
void RapidBlur::SwitchCanvasCamera(engine::Camera* camera) {
    if (canvas && camera != nullptr) canvas->worldCamera = camera;
}

void RapidBlur::Start() {
    FindShader();
    if (!engine::SystemInfo::supportsImageEffects) setEnabled(false);
}

void RapidBlur::OnDisable() {
    SetCamerasEnabled(true);
    SwitchCanvasCamera(uiCamera.get());
}
