#pragma once
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// A showcase camera that copies a focus camera's field of view and its position scaled within
// the focus camera's parent, and looks at a target.
class HeroShowCamera : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(HeroShowCamera)
public:
    bool focus = true;
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::Camera> focusCamera;
    float scale = 1;
    engine::Ref<engine::GameObject> lookAtTarget;

    void Start() override;
    void LateUpdate() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
