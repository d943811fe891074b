/*
 * Builds the blur material on demand: FindShader has to find the shader before Material can return
 * anything but null, and both keep what they already have.
 */
#include "effects/render/BlurSettings.h"

#include <cmath>

#include "resources/ShaderCache.h"

float BlurSettings::DownSampleValue() const {
    return 1.0f / std::pow(2.0f, static_cast<float>(DownSampleNum)) * BlurSpreadSize;
}

void BlurSettings::FindShader() {
    // While CurShader is set, a later change of ShaderName has no effect here.
    if (!CurShader) CurShader = ShaderCache::LoadShader(ShaderName);
}

std::shared_ptr<engine::Material> BlurSettings::Material() {
    if (!CurMaterial && CurShader) {
        CurMaterial = std::make_shared<engine::Material>(ShaderName, CurShader);
        CurMaterial->hideAndDontSave = true;
    }
    return CurMaterial;
}

// CurMaterial and startBlur stay behind, so the copy makes its own material from the shared shader
// and starts with no blur pending.
void BlurSettings::CopySettingsTo(BlurSettings& copy) const {
    copy.ShaderName = ShaderName;
    copy.CurShader = CurShader;
    copy.DownSampleNum = DownSampleNum;
    copy.BlurSpreadSize = BlurSpreadSize;
    copy.BlurIterations = BlurIterations;
    copy.needMask = needMask;
    copy.needBlack = needBlack;
    copy.BlurMask = BlurMask;
    copy.Mask = Mask;
}
