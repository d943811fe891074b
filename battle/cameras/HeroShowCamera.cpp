/*
 * Drives a camera from another one after the regular updates. Start finds the camera on this
 * object, and LateUpdate copies the lens and scaled position, then aims. A lost camera or a
 * cleared focus leaves the pose untouched.
 */
#include "battle/cameras/HeroShowCamera.h"

void HeroShowCamera::Start() { targetCamera = gameObject()->GetComponent<engine::Camera>(); }

void HeroShowCamera::LateUpdate() {
    engine::Camera* target = targetCamera.get();
    const engine::Camera* source = focusCamera.get();
    if (!focus || target == nullptr || source == nullptr) return;
    target->fieldOfView = source->fieldOfView;
    // A local position of (0, 2, -4) with scale 0.5 becomes (0, 1, -2).
    const engine::Vector3 local = source->transform()->localPosition() * scale;
    // A focus camera without a parent has its local space in the world.
    const engine::Transform* parent = source->transform()->parent();
    target->transform()->setPosition(parent ? parent->TransformPoint(local) : local);
    if (const engine::GameObject* look = lookAtTarget.get()) target->transform()->LookAt(look->transform()->position());
}

// targetCamera is not copied, since the copy's Start looks it up on its own object.
engine::Component* HeroShowCamera::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<HeroShowCamera>();
    copy->setEnabled(enabled());
    copy->focus = focus;
    copy->focusCamera = focusCamera;
    copy->scale = scale;
    copy->lookAtTarget = lookAtTarget;
    return copy;
}
