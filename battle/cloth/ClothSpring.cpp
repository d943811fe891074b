/*
 * Finds which way a spring faces from the triangle of its two particles and the first one's parent
 * bone. The side is chosen once, in the constructor that takes normalCorrection; GetNormal then
 * follows the current positions and applies the stored flip.
 */
#include "battle/cloth/ClothSpring.h"

#include "battle/cloth/ClothParticle.h"

namespace SimpleCloth {

using engine::Transform;
using engine::Vector3;

ClothSpring::ClothSpring(ClothParticle* a, ClothParticle* b, const Vector3& normalCorrection) : ClothSpring(a, b) {
    // A zero raw normal gives a dot of 0 and no flip, so A's bone must be set beforehand for the
    // correction to count.
    inverseNormal = Vector3::Dot(normalCorrection, RawNormal()) < 0;
}

Vector3 ClothSpring::RawNormal() const {
    const ClothParticle* a = particleA.get();
    const ClothParticle* b = particleB.get();
    if (a == nullptr || b == nullptr) return Vector3::zero();
    const Transform* bone = a->parent.get();
    if (bone == nullptr) return Vector3::zero();
    const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    return Vector3::Cross(pb - pa, bone->position() - pb).normalized();
}

Vector3 ClothSpring::GetNormal() const {
    const Vector3 n = RawNormal();
    return inverseNormal ? -n : n;
}

bool ClothSpring::IsSame(const ClothSpring& springA, const ClothSpring& springB) {
    return (springA.particleA == springB.particleA && springA.particleB == springB.particleB) ||
           (springA.particleA == springB.particleB && springA.particleB == springB.particleA);
}

}  // namespace SimpleCloth
