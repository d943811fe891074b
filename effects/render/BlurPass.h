#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/RenderTargetIdentifier.h"
#include "engine/scene/Ref.h"

// The frozen-background blur at the end of the UI camera's frame: the scene with the UI over it,
// down-sampled, blurred and (with needBlack) darkened into a texture published as
// "_BlurColorTex"; then the camera's after-render hook hears that the blur is done.
class BlurPass : public engine::RenderPass {
public:
    static constexpr const char* kResultName = "_BLUR_Color_RT";
    static constexpr const char* kPublishedName = "_BlurColorTex";

    BlurPass(engine::RenderPassEvent event, std::shared_ptr<engine::Material> blurMaterial,
             std::shared_ptr<engine::Material> overlayMaterial);
    ~BlurPass() override;

    void Setup(int downSampleNum, float blurSpreadSize, int blurIterations, bool needMask, bool needBlack,
               engine::Asset* blurMask, engine::Asset* mask);
    void Execute(engine::RenderContext& context, engine::RenderingData& renderingData) override;

    std::shared_ptr<engine::Material> blurMaterial;
    engine::RenderTargetHandle m_TemporaryColorTexture01;
    engine::RenderTargetHandle m_TemporaryColorTexture02;
    engine::RenderTargetHandle Preview_Color_RT;
    std::shared_ptr<engine::Material> m_OverlayMat;
    std::shared_ptr<engine::RenderTexture> _BLUR_Color_RT;
    engine::RenderTargetIdentifier BLUR_RT_Color_Handle;
    int m_DownSampleNum = 2;
    float m_BlurSpreadSize = 3.0f;
    int m_BlurIterations = 2;
    bool m_NeedMask = false;
    bool m_NeedBlack = true;
    engine::Ref<engine::Asset> m_BlurMask;
    engine::Ref<engine::Asset> m_Mask;

private:
    // Made again whenever the half size changes (a rotation or a new render scale included).
    void MakeResult(int width, int height, engine::RenderTextureFormat format);
    void FreeResult();
};
