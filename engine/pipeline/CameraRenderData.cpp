/*
 * Finds, copies and resets a camera's pipeline settings, which live in a component on the camera's
 * own object.
 */
#include "engine/pipeline/CameraRenderData.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CameraRenderData::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacementShader = std::move(shader);
    replacementTag = std::move(tag);
}

void CameraRenderData::ResetReplacementShader() {
    replacementShader.reset();
    replacementTag.clear();
}

// The camera must already belong to a game object. A component added here is found by later calls,
// so settings written through the reference persist.
CameraRenderData& CameraRenderData::Of(Camera& camera) {
    if (auto* data = camera.gameObject()->GetComponent<CameraRenderData>()) return *data;
    return *camera.gameObject()->AddComponent<CameraRenderData>();
}

// Fields are listed by hand, so a new setting must be added here to be copied. The replacement
// shader is shared with the other camera, not duplicated.
void CameraRenderData::CopySettingsFrom(const CameraRenderData& other) {
    cameraType = other.cameraType;
    renderPostProcessing = other.renderPostProcessing;
    renderShadows = other.renderShadows;
    requiresDepthTexture = other.requiresDepthTexture;
    rendererIndex = other.rendererIndex;
    volumeLayerMask = other.volumeLayerMask;
    clearFlags = other.clearFlags;
    targetTexture = other.targetTexture;
    allowMSAA = other.allowMSAA;
    allowHDR = other.allowHDR;
    useOcclusionCulling = other.useOcclusionCulling;
    replacementShader = other.replacementShader;
    replacementTag = other.replacementTag;
}

}  // namespace engine
