/*
 * Gives shapes their world scale and placement, the push shared by spring tests, and neutral
 * collision answers, so a shape that overrides no test leaves particles and springs where they
 * are.
 */
#include "battle/cloth/ClothCollider.h"

#include "engine/scene/Transform.h"

namespace SimpleCloth {

using engine::Vector3;

float ClothCollider::scale() const { return transform()->lossyScale().x; }

void ClothCollider::setRealOffset(const Vector3& value) {
    const float s = scale();
    if (s != 0) offset = value / s;
}

void ClothCollider::UpdatePrevWorldToLocalMatrix() { prevWorldToLocalMatrix = transform()->worldToLocalMatrix(); }

// Only the offset is scaled here, so localPoint must already be in world units, as the capsule's
// realHeight() and realRadius() are.
Vector3 ClothCollider::WorldPoint(const Vector3& localPoint) const {
    const engine::Transform* t = transform();
    return t->position() + t->rotation() * (localPoint + realOffset());
}

Vector3 ClothCollider::CollideConstraint(const Vector3& particlePosition, float) { return particlePosition; }

SpringFallback ClothCollider::CollideConstraint(const Vector3& particlePositionA, const Vector3& particlePositionB,
                                                const Vector3&) {
    return {particlePositionA, particlePositionB};
}

SpringFallback ClothCollider::CollideConstraint(const Vector3& particlePositionA, const Vector3& particlePositionB,
                                                const Vector3&, const Vector3&, const Vector3&) {
    return {particlePositionA, particlePositionB};
}

SpringFallback ClothCollider::PushSpring(const Vector3& a, const Vector3& b, float lambda, const Vector3& direction,
                                         float push) {
    const float wA = 1 - lambda, wB = lambda;
    // With lambda 0.25 and push 1, share is 1 / 0.625 = 1.6, so A moves 1.2 and B 0.4. The divisor
    // never drops below 0.5.
    const float share = push / (wA * wA + wB * wB);
    return {a + direction * (share * wA), b + direction * (share * wB)};
}

}  // namespace SimpleCloth
