/*
 * Pushes a particle out of two spheres joined by a cone, in two stages.
 * IndepedentBoneCollideCalculation turns the bone's pose and the sizes into world centres, radii
 * and derived lengths, and CollideConstraint then reads only that record. The first must run again
 * after the bone or a size changes, or particles meet the old shape. A record not yet filled holds
 * zeros, which hasSide rejects, so the particle stays where it is.
 */
#include "battle/cloth/ClothRoundConeCollider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace SimpleCloth {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

bool hasSide(const IndependentResults_BoneColiide& r) {
    return r.l2 > ClothRoundConeCollider::kMinAxis2 && r.a2 > 0;
}

}  // namespace

void ClothRoundConeCollider::SetReal(float& field, float value) const {
    const float s = scale();
    if (s == 0) return;
    // At scale 2 a real size of 3 is stored as 1.5; the floor applies to the stored value, so it
    // stands for 0.0002 there.
    field = value / s;
    if (field <= 0) field = 0.0001f;
}

void ClothRoundConeCollider::CalculateCenters(Vector3& up, Vector3& down) const {
    const Quaternion turn = Quaternion::Euler(rotation);
    const float half = realHeight() / 2;
    up = WorldPoint(turn * Vector3{0, half, 0});
    down = WorldPoint(turn * Vector3{0, -half, 0});
}

void ClothRoundConeCollider::IndepedentBoneCollideCalculation() {
    IndependentResults_BoneColiide& r = independentResults_BoneColiide;
    CalculateCenters(r.upCenter, r.downCenter);
    r.r1 = realRadius1();
    r.r2 = realRadius2();
    r.ba = r.downCenter - r.upCenter;
    r.l2 = r.ba.sqrMagnitude();
    r.rr = r.r1 - r.r2;
    r.a2 = r.l2 - r.rr * r.rr;
    r.a = r.a2 > 0 ? std::sqrt(r.a2) : 0.0f;
    r.il2 = r.l2 > ClothRoundConeCollider::kMinAxis2 ? 1 / r.l2 : 0.0f;
}

// The region tests work on lengths scaled by l2, so each needs one square root and no division.
Vector3 ClothRoundConeCollider::CollideConstraint(const Vector3& particlePosition, float particleRadius) {
    const IndependentResults_BoneColiide& r = independentResults_BoneColiide;
    if (!hasSide(r)) return particlePosition;
    const Vector3 pa = particlePosition - r.upCenter;
    const float y = Vector3::Dot(pa, r.ba);
    const float z = y - r.l2;
    // x2, y2 and z2 all carry l2 squared, so a root times il2 is a plain distance.
    const float x2 = (pa * r.l2 - r.ba * y).sqrMagnitude();
    const float y2 = y * y * r.l2;
    const float z2 = z * z * r.l2;
    // With equal radii k is 0, and the tests just ask whether the point lies past either centre.
    const float k = Mathf::Sign(r.rr) * r.rr * r.rr * x2;
    float dist;
    Vector3 direction;
    if (Mathf::Sign(z) * r.a2 * z2 > k) {
        dist = std::sqrt(x2 + z2) * r.il2 - r.r2;
        direction = (particlePosition - r.downCenter).normalized();
    } else if (Mathf::Sign(y) * r.a2 * y2 < k) {
        dist = std::sqrt(x2 + y2) * r.il2 - r.r1;
        direction = (particlePosition - r.upCenter).normalized();
    } else {
        dist = (std::sqrt(x2 * r.a2 * r.il2) + y * r.rr) * r.il2 - r.r1;
        // The side's normal: the offset from the axis, leaning towards the narrower end.
        const Vector3 q = pa - r.ba * (y * r.il2);
        direction = (q + r.ba.normalized() * (q.magnitude() * r.rr / r.a)).normalized();
    }
    if (!(dist < particleRadius)) return particlePosition;
    // A dist of -0.1 with radius 0.05 moves the particle 0.15 along direction.
    return particlePosition - direction * (dist - particleRadius);
}

}  // namespace SimpleCloth
