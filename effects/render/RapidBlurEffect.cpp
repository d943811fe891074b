/*
 * Blurs one camera image per enabling and then steps aside. OnRenderImage shrinks the source,
 * passes it back and forth between two temporary textures, lets ApplyMasks add the optional masks
 * and writes the result out. It then clears startBlur and turns the cameras off, so later calls
 * are plain copies until OnEnable sets the flag again.
 */
#include "effects/render/RapidBlurEffect.h"

#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/Graphics.h"
#include "engine/pipeline/RenderTexturePool.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/services/SystemInfo.h"

namespace {

struct Ids {
    int downSampleValue = engine::ShaderProperty::ToID("_DownSampleValue");
    int maskTex = engine::ShaderProperty::ToID("_MaskTex");
    int blurMaskTex = engine::ShaderProperty::ToID("_BlurMaskTex");
    int sourceTexture = engine::ShaderProperty::ToID("_SourceTexture");
};

const Ids& ids() {
    static const Ids names;
    return names;
}

}  // namespace

void RapidBlurEffect::SetCamerasEnabled(bool on) {
    Cameras.SetEnabled(on);
    EffectCameras.SetEnabled(on);
}

void RapidBlurEffect::SetCameraTargetTexture(engine::RenderTexture* texture) {
    for (engine::Camera* camera : Cameras.Present()) engine::CameraRenderData::Of(*camera).targetTexture = texture;
}

void RapidBlurEffect::Start() {
    FindShader();
    if (!engine::SystemInfo::supportsImageEffects) setEnabled(false);
}

// Each pass reads one texture and writes the other, so the result's place depends on the flags:
// second for either mask alone, first for both or neither.
engine::RenderTexture* RapidBlurEffect::ApplyMasks(engine::Material& material, engine::RenderTexture* source,
                                                   engine::RenderTexture* first, engine::RenderTexture* second) {
    const Ids& id = ids();
    if (needMask) {
        if (needBlack) material.SetTexture(id.maskTex, Mask.get());
        material.SetTexture(id.blurMaskTex, BlurMask.get());
        material.SetTexture(id.sourceTexture, source);
        engine::Graphics::Blit(first, second, &material, 3);
        if (!needBlack) return second;
        engine::Graphics::Blit(second, first, &material, 4);
        return first;
    }
    if (!needBlack) return first;
    material.SetTexture(id.maskTex, Mask.get());
    engine::Graphics::Blit(first, second, &material, 4);
    return second;
}

void RapidBlurEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Material* material = startBlur ? Material().get() : nullptr;
    // With no material or source the image is copied and startBlur stays as it is, so a blur still
    // pending is tried again on the next call.
    if (material == nullptr || source == nullptr) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const float spread = DownSampleValue();
    material->SetFloat(ids().downSampleValue, spread);
    source->filterMode = engine::FilterMode::Bilinear;
    // Each step of DownSampleNum halves both sides: 1920 x 1080 with 2 gives 480 x 270.
    const engine::RenderTextureDescriptor small{source->width() >> DownSampleNum, source->height() >> DownSampleNum,
                                                source->format(), 0};
    engine::RenderTexture* first = engine::RenderTexturePool::GetTemporary(small, engine::FilterMode::Bilinear);
    engine::RenderTexture* second = engine::RenderTexturePool::GetTemporary(small, engine::FilterMode::Bilinear);
    engine::Graphics::Blit(source, first, material, 0);
    // The spread widens by one per round: 1.5 with three rounds gives 1.5, 2.5 and 3.5. Both
    // directions of a round end in first, which also holds the shrunken image when there are no
    // rounds.
    for (int i = 0; i < BlurIterations; ++i) {
        material->SetFloat(ids().downSampleValue, spread + static_cast<float>(i));
        engine::Graphics::Blit(first, second, material, 1);
        engine::Graphics::Blit(second, first, material, 2);
    }
    engine::Graphics::Blit(ApplyMasks(*material, source, first, second), destination);
    startBlur = false;
    SetCamerasEnabled(false);
    // The temporaries go back only after the final copy, because the result lives in one of them.
    engine::RenderTexturePool::ReleaseTemporary(first);
    engine::RenderTexturePool::ReleaseTemporary(second);
}
