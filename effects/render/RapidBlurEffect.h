#pragma once
#include "effects/render/BlurSettings.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/ImageEffect.h"
#include "engine/scene/ScriptBehaviour.h"

// The frozen-background blur for cameras drawn without the pipeline: once per enabling it blurs
// the camera's image, switches both camera lists off and from then on passes frames through.
class RapidBlurEffect : public engine::ScriptBehaviour, public engine::ImageEffect, public BlurSettings {
    ENGINE_COMPONENT_TYPE(RapidBlurEffect)
public:
    BlurCameraList EffectCameras;

    void SetCamerasEnabled(bool enabled);
    bool AddCamera(engine::Camera* camera) { return Cameras.Add(camera, this->enabled(), startBlur); }
    bool RemoveCamera(engine::Camera* camera) { return Cameras.Remove(camera); }
    bool AddEffectCamera(engine::Camera* camera) { return EffectCameras.Add(camera, this->enabled(), startBlur); }
    bool RemoveEffectCamera(engine::Camera* camera) { return EffectCameras.Remove(camera); }
    void SetCameraTargetTexture(engine::RenderTexture* texture);

    void Start() override;
    void OnEnable() override { startBlur = true; }
    void OnDisable() override { SetCamerasEnabled(true); }
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    // Runs the mask passes on the blurred first texture; returns the texture holding the result.
    engine::RenderTexture* ApplyMasks(engine::Material& material, engine::RenderTexture* source,
                                      engine::RenderTexture* first, engine::RenderTexture* second);
};
