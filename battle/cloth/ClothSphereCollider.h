#pragma once
#include "battle/cloth/ClothCollider.h"

namespace SimpleCloth {

// A ball around the bone's position (plus the offset).
class ClothSphereCollider final : public ClothCollider {
    ENGINE_COMPONENT_TYPE(ClothSphereCollider)
public:
    float radius = 1;

    float realRadius() const { return radius * scale(); }
    engine::Vector3 center() const { return WorldPoint(engine::Vector3::zero()); }

    using ClothCollider::CollideConstraint;
    engine::Vector3 CollideConstraint(const engine::Vector3& particlePosition, float particleRadius) override;
    // Pushes the spring's point nearest the centre out to the surface; the solver does not call it.
    SpringFallback CollideConstraint(const engine::Vector3& particlePositionA, const engine::Vector3& particlePositionB,
                                     const engine::Vector3& springNormal) override;
};

}  // namespace SimpleCloth
