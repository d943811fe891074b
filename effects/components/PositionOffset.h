#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"

// Adds an offset to its object's local position after the animation of every frame, on top of
// whatever the animation set; on an object nothing else moves, it drifts by the offset a frame.
class PositionOffset : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(PositionOffset)
public:
    engine::Vector3 offsetPos;

    void SetOffset(float x, float y, float z) { offsetPos = {x, y, z}; }
    void LateUpdate() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
