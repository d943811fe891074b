#pragma once
#include "engine/scene/ScriptBehaviour.h"

// Makes the camera on its object render a depth texture once it starts.
class EnableDepthMap : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(EnableDepthMap)
public:
    void Start() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
