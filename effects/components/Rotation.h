#pragma once
#include "engine/scene/ScriptBehaviour.h"

// Spins its object in its own space at a constant rate.
class Rotation : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Rotation)
public:
    enum class RotationAxis : int { All = 0, Y = 1, X = 2, Z = 3 };

    RotationAxis axis = RotationAxis::All;
    // Degrees per second.
    float speedRot = 10;

    void Update() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
