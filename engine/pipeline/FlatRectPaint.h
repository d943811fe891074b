#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// What a renderer leaves on a target when the blit executor draws it: nothing rasterises here,
// so a test gives a renderer a flat rectangle (in viewport fractions, from the bottom left) with
// one colour, one depth (0 near, 1 far) and one normal.
class FlatRectPaint : public Component {
    ENGINE_COMPONENT_TYPE(FlatRectPaint)
public:
    Rect viewportRect{0, 0, 1, 1};
    Color color = Color::white();
    float depth = 0.5f;
    Vector3 normal{0, 0, -1};
};

}  // namespace engine
