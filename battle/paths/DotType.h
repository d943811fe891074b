#pragma once
#include "engine/scene/Component.h"

// A point of a route; the leg that starts here crosses the sea when isSeaArea is set.
class DotType : public engine::Component {
    ENGINE_COMPONENT_TYPE(DotType)
public:
    bool isSeaArea = false;
    Component* CloneOnto(engine::GameObject& target) const override;
};
