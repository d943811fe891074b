/*
 * Tests circles against 2D shapes placed by their transforms, and keeps the list of live 2D
 * colliders. Both overlap tests take the shape's centre from worldCenter and compare squared
 * distances, so no root is needed and touching counts as meeting.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

Vector2 worldCenter(const Collider2D& collider) {
    const Vector3 center = collider.transform()->TransformPoint({collider.offset.x, collider.offset.y, 0});
    return {center.x, center.y};
}

// The unit direction of a local axis in the world's x-y plane.
Vector2 planarAxis(const Transform& transform, const Vector3& axis) {
    const Vector3 world = transform.TransformDirection(axis);
    const Vector2 flat{world.x, world.y};
    const float length = flat.magnitude();
    // An axis turned to point along z has almost no length in the plane; the local axis then
    // stands in, which avoids a division by zero.
    return length > 1e-6f ? flat / length : Vector2{axis.x, axis.y};
}

}  // namespace

Collider2D::Collider2D() { LiveList<Collider2D>::Add(this); }

Collider2D::~Collider2D() { LiveList<Collider2D>::Remove(this); }

const std::vector<Collider2D*>& Collider2D::all() { return LiveList<Collider2D>::Items(); }

// Holds the fields common to both shapes; each CloneOnto adds its own radius or size.
void Collider2D::CopyColliderTo(Collider2D& copy) const {
    copy.enabled = enabled;
    copy.isTrigger = isTrigger;
    copy.offset = offset;
}

bool CircleCollider2D::OverlapsCircle(const Vector2& center, float other) const {
    const Vector3 scale = transform()->lossyScale();
    // Mirrored scales count by their size: radius 0.5, scales 2 and -3 and a circle of 1 reach
    // 2.5.
    const float reach = radius * std::max(std::abs(scale.x), std::abs(scale.y)) + other;
    return (worldCenter(*this) - center).sqrMagnitude() <= reach * reach;
}

Component* CircleCollider2D::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<CircleCollider2D>();
    CopyColliderTo(*copy);
    copy->radius = radius;
    return copy;
}

// The circle's centre in the box's own axes, then the nearest point of the box to it.
bool BoxCollider2D::OverlapsCircle(const Vector2& center, float other) const {
    const Transform& t = *transform();
    const Vector3 scale = t.lossyScale();
    // The scale goes in here because the axes below have unit length. Its absolute value keeps the
    // clamp bounds in order when the object is mirrored.
    const Vector2 half{size.x * 0.5f * std::abs(scale.x), size.y * 0.5f * std::abs(scale.y)};
    const Vector2 d = center - worldCenter(*this);
    const Vector2 local{Vector2::Dot(d, planarAxis(t, {1, 0, 0})), Vector2::Dot(d, planarAxis(t, {0, 1, 0}))};
    // With half sizes 1 and 0.5, a centre at (3, 0.5) has its nearest point at (1, 0.5), so a
    // radius of 2 just touches. A centre inside the box is its own nearest point, at distance 0.
    const Vector2 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y)};
    return (local - nearest).sqrMagnitude() <= other * other;
}

Component* BoxCollider2D::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<BoxCollider2D>();
    CopyColliderTo(*copy);
    copy->size = size;
    return copy;
}

}  // namespace engine
