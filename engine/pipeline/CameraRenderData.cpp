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

CameraRenderData& CameraRenderData::Of(Camera& camera) {
    if (auto* data = camera.gameObject()->GetComponent<CameraRenderData>()) return *data;
    return *camera.gameObject()->AddComponent<CameraRenderData>();
}

}  // namespace engine
