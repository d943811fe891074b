/*
 * Keeps particles and springs outside a ball whose centre and radius are read afresh on each call,
 * so no calculation has to run first.
 */
#include "battle/cloth/ClothSphereCollider.h"

#include "engine/math/Mathf.h"

namespace SimpleCloth {

using engine::Mathf;
using engine::Vector3;

Vector3 ClothSphereCollider::CollideConstraint(const Vector3& particlePosition, float particleRadius) {
    const Vector3 c = center();
    const float reach = realRadius() + particleRadius;
    const Vector3 away = particlePosition - c;
    // The particle counts as a ball too: radii of 1 and 0.2 keep the centres 1.2 apart.
    if (!(away.magnitude() < reach)) return particlePosition;
    return c + away.normalized() * reach;
}

SpringFallback ClothSphereCollider::CollideConstraint(const Vector3& particlePositionA,
                                                      const Vector3& particlePositionB, const Vector3&) {
    const Vector3 c = center();
    const Vector3 s = particlePositionB - particlePositionA;
    const float ss = s.sqrMagnitude();
    // The clamp keeps the nearest point between the two ends; a spring of no length uses A.
    const float t = ss > 0 ? Mathf::Clamp01(Vector3::Dot(c - particlePositionA, s) / ss) : 0.0f;
    const Vector3 away = particlePositionA + s * t - c;
    const float distance = away.magnitude();
    const float r = realRadius();
    if (distance >= r) return {particlePositionA, particlePositionB};
    return PushSpring(particlePositionA, particlePositionB, t, away.normalized(), r - distance);
}

}  // namespace SimpleCloth
