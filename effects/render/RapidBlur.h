#pragma once
#include <memory>

#include "effects/render/BlurPass.h"
#include "effects/render/BlurSettings.h"
#include "engine/canvas/Canvas.h"
#include "engine/pipeline/IAfterRenderStub.h"
#include "engine/scene/ScriptBehaviour.h"

// On the UI camera: enabling it freezes a blurred picture of the frame behind a full-screen
// window. The next frame the UI renderer runs its pass; when the pass is done the listed 3D
// cameras go off and the canvas moves to the post camera. Disabling it undoes both.
class RapidBlur : public engine::ScriptBehaviour, public engine::IAfterRenderStub, public BlurSettings {
    ENGINE_COMPONENT_TYPE(RapidBlur)
public:
    std::unique_ptr<BlurPass> mRenderPass;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> postCamera;
    engine::Ref<engine::Camera> uiCamera;
    std::shared_ptr<engine::Material> mBlitMat;

    bool IsActive() override { return enabled(); }
    void SetMat4CombineOverlay(const std::shared_ptr<engine::Material>& blitMat) override { mBlitMat = blitMat; }
    void SetOverlay(const std::shared_ptr<engine::Asset>&) {}
    engine::RenderPass* GetPassToEnqueue() override;
    std::shared_ptr<engine::Material> GetProperMaterial() override;
    void setBlurEnd() override;
    void SetCamerasEnabled(bool enabled) { Cameras.SetEnabled(enabled); }
    void SwitchCanvasCamera(engine::Camera* camera);
    bool AddCamera(engine::Camera* camera) { return Cameras.Add(camera, enabled(), startBlur); }
    bool RemoveCamera(engine::Camera* camera) { return Cameras.Remove(camera); }

    void Start() override;
    void OnEnable() override { startBlur = true; }
    void OnDisable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
