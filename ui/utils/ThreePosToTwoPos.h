#pragma once
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class Camera;
}

// Keeps a UI object over a 3D object: every late update the followed object's position, raised
// by `offsetHeight`, goes through the scene camera onto the UI camera's plane and becomes the UI
// object's local position (z 0) under its parent. No visibility test: a point behind the scene
// camera still moves it.
class ThreePosToTwoPos : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ThreePosToTwoPos)
public:
    engine::Ref<engine::GameObject> pos2dObj;
    // The component's own object when absent.
    engine::Ref<engine::GameObject> pos3dObj;
    engine::Ref<engine::Camera> camera3d;
    engine::Ref<engine::Camera> camera2d;
    float offsetHeight = 0;

    // A null 3D object keeps the one set before.
    void AddUpdatePos(engine::Camera* setCamera3d, engine::Camera* setCamera2d, engine::GameObject* setObj2d,
                      engine::GameObject* setObj3d = nullptr);
    void Stop();
    void LateUpdate() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
