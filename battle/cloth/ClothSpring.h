#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace SimpleCloth {

class ClothParticle;

// Two particles whose segment is tested against the colliders, with the side it faces.
class ClothSpring {
public:
    engine::Ref<ClothParticle> particleA;
    engine::Ref<ClothParticle> particleB;
    bool inverseNormal = false;

    ClothSpring() = default;
    ClothSpring(ClothParticle* a, ClothParticle* b) : particleA(a), particleB(b) {}
    // Faces the side of normalCorrection: flipped when the raw normal points away from it.
    ClothSpring(ClothParticle* a, ClothParticle* b, const engine::Vector3& normalCorrection);

    // Unit Cross(B - A, P - B) from the particles' transforms, P being A's parent bone; flipped when
    // inverseNormal is set. Zero when a particle or A's bone is missing or the three are in line.
    engine::Vector3 GetNormal() const;
    // The same two particles, in either order.
    static bool IsSame(const ClothSpring& springA, const ClothSpring& springB);

private:
    engine::Vector3 RawNormal() const;
};

}  // namespace SimpleCloth
