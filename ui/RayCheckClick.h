#pragma once
#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Transform.h"

// Feeds the click trail with the 3D scene objects that touches tap: every frame the first
// touch that began is cast from the camera on this object against the colliders, and the
// object hit is reported to the Lua host with the active scene's name.
class RayCheckClick : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(RayCheckClick)
public:
    engine::Ref<engine::Camera> UIcam;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 mp;
    engine::Ref<engine::Transform> targetTransform;

    // Casts at the current pointer position; true when a collider was hit.
    bool TarRaycast();

    void Start() override;
    void Update() override;
};
