/*
 * Works out how far a capsule pushes a particle or a spring out of itself. The particle test reads
 * the centres and axis stored by the once-per-step preparation, so that preparation must run
 * first. The spring test recomputes its centres but still takes the stored axis vector for the
 * closest-point solve. Both tests return the moved positions and leave storing them to the caller.
 */
#include "battle/cloth/ClothCapsuleCollider.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace SimpleCloth {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Below this share of |s|^2 |u2d|^2 the spring counts as parallel to the axis (about 1e-5 rad).
constexpr float kParallel = 1e-10f;

// The floor applies to the local value, not the world size: at scale 2 a request for -1 becomes
// -0.5 and is stored as 0.0001.
float floorRealSize(float stored) { return stored < 0 ? 0.0001f : stored; }

}  // namespace

void ClothCapsuleCollider::setRealRadius(float value) {
    const float s = scale();
    if (s != 0) radius = value / s;
    radius = floorRealSize(radius);
}

void ClothCapsuleCollider::setRealHeight(float value) {
    const float s = scale();
    if (s != 0) height = value / s;
    height = floorRealSize(height);
}

void ClothCapsuleCollider::CalculateCenters(Vector3& up, Vector3& down) const {
    const Quaternion turn = Quaternion::Euler(rotation);
    // The height includes both caps, so each centre lies half the height less one radius from the
    // middle: the default 1.5 and 0.5 give 0.25 at scale 1.
    const float half = realHeight() / 2 - realRadius();
    up = WorldPoint(turn * Vector3{0, half, 0});
    down = WorldPoint(turn * Vector3{0, -half, 0});
}

void ClothCapsuleCollider::IndepedentBoneCollideCalculation() {
    CalculateCenters(upCenter, downCenter);
    u2d = downCenter - upCenter;
}

Vector3 ClothCapsuleCollider::CollideConstraint(const Vector3& particlePosition, float particleRadius) {
    const Vector3 v = particlePosition - upCenter;
    const Vector3 axis = u2d.normalized();
    const float g = Vector3::Dot(v, axis);
    Vector3 away;
    // The particle's foot on the axis line picks the nearest core point: a cap centre beyond
    // either end, the foot itself between them. With an axis 0.5 long, g = 0.7 measures from
    // downCenter.
    if (g < 0) {
        away = v;
    } else if (g > u2d.magnitude()) {
        away = particlePosition - downCenter;
    } else {
        away = v - axis * g;
    }
    const float reach = realRadius() + particleRadius;
    const float length = away.magnitude();
    // Touching exactly at reach counts as no contact, and the negated comparison also returns the
    // particle unchanged if the length is NaN.
    if (!(length < reach)) return particlePosition;
    return particlePosition + away.normalized() * (reach - length);
}

std::optional<SpringAxisContact> ClothCapsuleCollider::CalculateFallback(const Vector3& particlePositionA,
                                                                         const Vector3& particlePositionB,
                                                                         const Vector3& up, const Vector3& down) const {
    const Vector3 s = particlePositionB - particlePositionA;
    const Vector3 w = up - particlePositionA;
    const Vector3 n = Vector3::Cross(s, u2d);
    const float nn = n.sqrMagnitude();
    // Scaling the threshold by both squared lengths makes this a test of the angle alone. It also
    // guards the divisions by nn below.
    if (!(nn > kParallel * s.sqrMagnitude() * u2d.sqrMagnitude())) return std::nullopt;
    const float ts = Mathf::Clamp01(Vector3::Dot(Vector3::Cross(w, u2d), n) / nn);
    const float tc = Mathf::Clamp01(Vector3::Dot(Vector3::Cross(w, s), n) / nn);
    const Vector3 d = (particlePositionA + s * ts) - (up + (down - up) * tc);
    return SpringAxisContact{d.normalized(), d.magnitude(), ts};
}

SpringFallback ClothCapsuleCollider::CollideConstraint(const Vector3& particlePositionA,
                                                       const Vector3& particlePositionB, const Vector3& springNormal) {
    Vector3 up, down;
    CalculateCenters(up, down);
    const std::optional<SpringAxisContact> contact = CalculateFallback(particlePositionA, particlePositionB, up, down);
    const float r = realRadius();
    if (!contact || !(contact->distance < r)) return {particlePositionA, particlePositionB};
    // A spring that crossed the axis from the side its normal faces goes back through to that side.
    const bool crossed = Vector3::Dot(springNormal, contact->direction) < 0;
    // With r = 0.5 and a distance of 0.2, an uncrossed spring moves 0.3 outward; a crossed one
    // moves -0.7, which is 0.2 back to the axis and 0.5 beyond it.
    const float push = crossed ? -(contact->distance + r) : r - contact->distance;
    return PushSpring(particlePositionA, particlePositionB, contact->BLambda, contact->direction, push);
}

SpringFallback ClothCapsuleCollider::CollideConstraint(const Vector3& particlePositionA,
                                                       const Vector3& particlePositionB, const Vector3&,
                                                       const Vector3&, const Vector3& springNormal) {
    return CollideConstraint(particlePositionA, particlePositionB, springNormal);
}

}  // namespace SimpleCloth
