#pragma once
#include "engine/scene/ScriptBehaviour.h"

// Puts its object at a random place of the flat square of half-size `range` when it starts.
class RandomPosition : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(RandomPosition)
public:
    float range = 0;

    // The local position becomes (r1, 0, r2), both drawn from [-range, range].
    void RestPosition();
    void Start() override { RestPosition(); }

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
