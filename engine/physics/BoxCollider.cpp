#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The slab test runs in the box's own space; the hit point is taken back to world space so the
// distance is measured along the world ray whatever the scale.
std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const Transform* t = transform();
    const Matrix4x4 toLocal = t->worldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    const Vector3 lo = center - size * 0.5f;
    const Vector3 hi = center + size * 0.5f;
    float enter = 0;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float a = (lo[axis] - origin[axis]) / direction[axis];
        float b = (hi[axis] - origin[axis]) / direction[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
        if (enter > exit) return std::nullopt;
    }
    const Vector3 hit = t->TransformPoint(origin + direction * enter);
    return (hit - ray.origin).magnitude();
}

Component* BoxCollider::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<BoxCollider>();
    copy->center = center;
    copy->size = size;
    copy->enabled = enabled;
    copy->isTrigger = isTrigger;
    return copy;
}

}  // namespace engine
