#pragma once
#include <optional>

#include "battle/cloth/ClothCollider.h"

namespace SimpleCloth {

// Where a spring comes closest to the capsule's axis: the unit direction from the axis point to
// the spring point, their distance, and the spring point's place (0 at A, 1 at B).
struct SpringAxisContact {
    engine::Vector3 direction;
    float distance = 0;
    float BLambda = 0;
};

// A cylinder with round caps; `height` runs from tip to tip, caps included. Pushes particles and
// the springs between particles.
class ClothCapsuleCollider final : public ClothCollider {
    ENGINE_COMPONENT_TYPE(ClothCapsuleCollider)
public:
    float radius = 0.5f;
    float height = 1.5f;
    engine::Vector3 rotation{0, 0, 0};  // Euler angles of the axis, in degrees

    // Cap centres and axis of this step, filled before the particles are tested.
    engine::Vector3 upCenter;
    engine::Vector3 downCenter;
    engine::Vector3 u2d;

    float realRadius() const { return radius * scale(); }
    float realHeight() const { return height * scale(); }
    // Kept while the scale is 0; a negative result becomes 0.0001 (0 itself is kept).
    void setRealRadius(float value);
    void setRealHeight(float value);

    // The world centres of the two caps, computed afresh.
    void CalculateCenters(engine::Vector3& up, engine::Vector3& down) const;
    // Closest points of the spring and the axis, against the prepared axis. Empty when the spring
    // runs parallel to the axis (or has no length), where no single closest pair exists.
    std::optional<SpringAxisContact> CalculateFallback(const engine::Vector3& particlePositionA,
                                                       const engine::Vector3& particlePositionB,
                                                       const engine::Vector3& up, const engine::Vector3& down) const;

    void IndepedentBoneCollideCalculation() override;
    using ClothCollider::CollideConstraint;
    engine::Vector3 CollideConstraint(const engine::Vector3& particlePosition, float particleRadius) override;
    SpringFallback CollideConstraint(const engine::Vector3& particlePositionA, const engine::Vector3& particlePositionB,
                                     const engine::Vector3& springNormal) override;
    // The same test as above: the previous positions are not needed.
    SpringFallback CollideConstraint(const engine::Vector3& particlePositionA, const engine::Vector3& particlePositionB,
                                     const engine::Vector3& prevParticlePositionA,
                                     const engine::Vector3& prevParticlePositionB,
                                     const engine::Vector3& springNormal) override;
};

}  // namespace SimpleCloth
