#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can veto a raycast hit on its object's graphics (and, for groups and masks,
// on those of its descendants).
class CanvasRaycastFilter {
public:
    virtual ~CanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) = 0;
};

}  // namespace engine
