#pragma once
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Collider2D;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    Transform* transform() const;
};

// Layer masks: bit n stands for layer n.
namespace LayerMask {
constexpr int kIgnoreRaycastLayer = 2;
constexpr int AllLayers = ~0;
constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
constexpr int Of(int layer) { return 1 << layer; }
}  // namespace LayerMask

// Ray queries against the enabled colliders of active objects.
struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    inline static bool queriesHitTriggers = true;
    // Whether the fixed step simulates (and so reports collisions and triggers).
    inline static bool autoSimulation = true;

    // The nearest hit within maxDistance on a layer of the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::DefaultRaycastLayers);
    // The same into a list the caller keeps, so a per-frame query allocates nothing.
    static void RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits);
};

// Shape queries against the enabled 2D colliders of active objects, in collider creation order.
struct Physics2D {
    static constexpr int DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;
    inline static bool autoSimulation = true;
    inline static bool queriesHitTriggers = true;

    // The first collider on a layer of the mask that meets the circle; null when none does.
    static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
