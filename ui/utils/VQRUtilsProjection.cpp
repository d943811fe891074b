/*
 * Carries a world point through the scene camera to screen space, out again through the UI camera,
 * and into the parent's local space.
 */
#include "core/VQRUtils.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

std::optional<engine::Vector3> VQRUtils::ThreeTo2dPosByWorldPos(const engine::Camera* camera3d,
                                                                const engine::Camera* camera2d,
                                                                const engine::Transform* parent,
                                                                const engine::Vector3& world) {
    // Only a missing camera gives an empty result here; a point outside the view is still
    // converted.
    if (camera3d == nullptr || camera2d == nullptr) return std::nullopt;
    // The UI camera unprojects at the same distance the scene camera saw the point at.
    const engine::Vector3 screen = camera3d->WorldToScreenPoint(world);
    const engine::Vector3 onUi = camera2d->ScreenToWorldPoint(screen);
    // Without a parent the result stays in world space, so the caller must know which space it
    // gets.
    return parent != nullptr ? parent->InverseTransformPoint(onUi) : onUi;
}

std::optional<engine::Vector3> VQRUtils::ThreeTo2dPos(const engine::Camera* camera3d, const engine::Camera* camera2d,
                                                      const engine::Transform* parent, const engine::Transform* object) {
    if (object == nullptr) return std::nullopt;
    return ThreeTo2dPosByWorldPos(camera3d, camera2d, parent, object->position());
}
