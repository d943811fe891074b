#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider2D;

// Shape queries against the enabled 2D colliders of active objects, in collider creation order.
struct Physics2D {
    static constexpr int DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;
    inline static bool queriesHitTriggers = true;

    // The first collider on a layer of the mask that meets the circle; null when none does.
    static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
