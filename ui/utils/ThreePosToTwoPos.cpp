/*
 * Holds the objects and cameras set by the caller and reprojects the followed point in each late
 * update. Tracking runs only while the UI object and both cameras are present, so clearing them is
 * how it stops.
 */
#include "ui/utils/ThreePosToTwoPos.h"

#include "core/VQRUtils.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

void ThreePosToTwoPos::AddUpdatePos(engine::Camera* setCamera3d, engine::Camera* setCamera2d,
                                    engine::GameObject* setObj2d, engine::GameObject* setObj3d) {
    camera3d = setCamera3d;
    camera2d = setCamera2d;
    pos2dObj = setObj2d;
    if (setObj3d != nullptr) pos3dObj = setObj3d;
}

// Also forgets the 3D object, so a later AddUpdatePos without one follows the component's own
// object. The UI object stays where it was last put.
void ThreePosToTwoPos::Stop() {
    pos2dObj = nullptr;
    pos3dObj = nullptr;
    camera3d = nullptr;
    camera2d = nullptr;
}

void ThreePosToTwoPos::LateUpdate() {
    engine::GameObject* ui = pos2dObj.get();
    if (ui == nullptr || camera3d.get() == nullptr || camera2d.get() == nullptr) return;
    // A UI object at the scene root has no parent space to be placed in.
    engine::Transform* parent = ui->transform()->parent();
    if (parent == nullptr) return;
    const engine::GameObject* followed = pos3dObj.get() != nullptr ? pos3dObj.get() : gameObject();
    engine::Vector3 world = followed->transform()->position();
    // Raised in world space before projection, so the gap on screen shrinks as the scene camera
    // moves away, if it is a perspective one.
    world.y += offsetHeight;
    const std::optional<engine::Vector3> local = VQRUtils::ThreeTo2dPosByWorldPos(camera3d.get(), camera2d.get(), parent, world);
    if (local) ui->transform()->setLocalPosition({local->x, local->y, 0});
}

engine::Component* ThreePosToTwoPos::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ThreePosToTwoPos>();
    copy->pos2dObj = pos2dObj;
    copy->pos3dObj = pos3dObj;
    copy->camera3d = camera3d;
    copy->camera2d = camera2d;
    copy->offsetHeight = offsetHeight;
    copy->setEnabled(enabled());
    return copy;
}
