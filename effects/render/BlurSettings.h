#pragma once
#include <memory>
#include <string>

#include "effects/render/BlurCameraList.h"
#include "engine/bundle/RenderAssets.h"

// What the two screen-blur components share: the blur shader and its material (made once), the
// cameras they switch off, the blur's sizes and masks, and whether a blur is pending.
class BlurSettings {
public:
    static constexpr const char* kShaderName = "ZB/Mobile RapidBlur";

    std::shared_ptr<engine::Material> CurMaterial;
    std::shared_ptr<engine::Shader> CurShader;
    std::string ShaderName = kShaderName;
    BlurCameraList Cameras;
    int DownSampleNum = 2;
    float BlurSpreadSize = 3.0f;
    int BlurIterations = 2;
    bool startBlur = false;
    bool needMask = false;
    bool needBlack = true;
    std::shared_ptr<engine::Asset> BlurMask;
    std::shared_ptr<engine::Asset> Mask;

    // "_DownSampleValue" of the first step: the spread over the down-sampling.
    float DownSampleValue() const;

protected:
    // The settings a template carries: everything but the cameras, which name other objects.
    void CopySettingsTo(BlurSettings& copy) const;
    // Looks the shader up in the shader cache when it is missing.
    void FindShader();
    // The blur material, made once from the shader; null without one.
    std::shared_ptr<engine::Material> Material();
};
