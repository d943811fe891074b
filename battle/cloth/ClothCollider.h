#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"

namespace SimpleCloth {

// The two ends of a spring after a collision test; the inputs when nothing touched.
struct SpringFallback {
    engine::Vector3 fallbackPositionA;
    engine::Vector3 fallbackPositionB;
};

// Base of the cloth's collision shapes, placed on a bone so they follow the animation. Sizes are
// in local units, scaled by the x component of the world scale (uniform scaling is assumed).
// The solver relies on the six operations below in this order; a shape overrides what it needs.
class ClothCollider : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ClothCollider)
public:
    engine::Vector3 offset{0, 0, 0};
    // Recorded at start and on request; no collision test reads it.
    engine::Matrix4x4 prevWorldToLocalMatrix = engine::Matrix4x4::identity();

    engine::Vector3 realOffset() const { return offset * scale(); }
    // Ignored while the scale is 0: the local value could not be recovered.
    void setRealOffset(const engine::Vector3& value);
    void UpdatePrevWorldToLocalMatrix();

    void Start() override { UpdatePrevWorldToLocalMatrix(); }

    // Shape-only values of this step, once before any particle is tested.
    virtual void IndepedentBoneCollideCalculation() {}
    // The particle's position pushed out of the shape; the position itself when nothing touches.
    virtual engine::Vector3 CollideConstraint(const engine::Vector3& particlePosition, float particleRadius);
    // Shape-only values for the spring tests, once before the spring pass.
    virtual void IndepedentSpringCollideCalculation() {}
    // A spring's two ends pushed out of the shape.
    virtual SpringFallback CollideConstraint(const engine::Vector3& particlePositionA,
                                             const engine::Vector3& particlePositionB,
                                             const engine::Vector3& springNormal);
    // The spring test the solver calls; the previous positions are offered for shapes that sweep.
    virtual SpringFallback CollideConstraint(const engine::Vector3& particlePositionA,
                                             const engine::Vector3& particlePositionB,
                                             const engine::Vector3& prevParticlePositionA,
                                             const engine::Vector3& prevParticlePositionB,
                                             const engine::Vector3& springNormal);
    // Drawn by an editor only; a headless client has none.
    virtual void DrawShape() {}

protected:
    ClothCollider() = default;

    // The x component of the world scale.
    float scale() const;
    // A point of the shape's frame in world space: position + rotation * (point + realOffset).
    engine::Vector3 WorldPoint(const engine::Vector3& localPoint) const;
    // Moves a spring so that its point at `lambda` (0 at A, 1 at B) moves by push along direction:
    // each end moves in proportion to its weight, divided by the sum of the squared weights.
    static SpringFallback PushSpring(const engine::Vector3& a, const engine::Vector3& b, float lambda,
                                     const engine::Vector3& direction, float push);
};

}  // namespace SimpleCloth
