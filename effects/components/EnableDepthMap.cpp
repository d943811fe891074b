/*
 * Sets the depth texture mode of a camera on the same object at start; without a camera, nothing
 * happens.
 */
#include "effects/components/EnableDepthMap.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

void EnableDepthMap::Start() {
    if (auto* camera = gameObject()->GetComponent<engine::Camera>())
        camera->depthTextureMode = static_cast<int>(engine::DepthTextureMode::Depth);
}

engine::Component* EnableDepthMap::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<EnableDepthMap>();
    copy->setEnabled(enabled());
    return copy;
}
