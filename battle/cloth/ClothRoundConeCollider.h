#pragma once
#include "battle/cloth/ClothCollider.h"

namespace SimpleCloth {

// Shape-only values of the particle test, for one step.
struct IndependentResults_BoneColiide {
    engine::Vector3 upCenter;
    engine::Vector3 downCenter;
    float r1 = 0;
    float r2 = 0;
    engine::Vector3 ba;  // downCenter - upCenter
    float l2 = 0;        // |ba|^2
    float rr = 0;        // r1 - r2
    float a2 = 0;        // l2 - rr^2
    float a = 0;
    float il2 = 0;  // 1 / l2
};

// Shape-only values of the spring test, for one step.
struct IndependentResults_SpringColiide {
    engine::Vector3 upCenter;
    engine::Vector3 downCenter;
    float r1 = 0;
    float r2 = 0;
    float rr = 0;  // r2 - r1, the opposite sign of the particle record's
    engine::Vector3 up_down;
    float l2 = 0;
    float il2 = 0;
    float il = 0;
    float generatrix2 = 0;  // l2 - rr^2: the squared length of the side between the tangent circles
    float generatrix = 0;
    float igeneratrix_l = 0;  // |up_down| / generatrix
    float generatrix_h = 0;   // generatrix * rr / |up_down|
};

// Two spheres of different radii joined by the cone that touches both. A shape whose one sphere
// holds the other (or whose spheres share a centre) has no side, and pushes nothing.
class ClothRoundConeCollider : public ClothCollider {
    ENGINE_COMPONENT_TYPE(ClothRoundConeCollider)
public:
    // Centres closer than this (squared, world units) make no axis.
    static constexpr float kMinAxis2 = 1e-12f;

    float radius1 = 0.5f;  // the upper sphere
    float radius2 = 0.5f;  // the lower sphere
    float height = 1;      // between the two centres
    engine::Vector3 rotation{0, 0, 0};  // Euler angles of the axis, in degrees

    IndependentResults_BoneColiide independentResults_BoneColiide;
    IndependentResults_SpringColiide independentResults_SpringColiide;

    float realRadius1() const { return radius1 * scale(); }
    float realRadius2() const { return radius2 * scale(); }
    float realHeight() const { return height * scale(); }
    // Ignored while the scale is 0; a result of 0 or below becomes 0.0001.
    void setRealRadius1(float value) { SetReal(radius1, value); }
    void setRealRadius2(float value) { SetReal(radius2, value); }
    void setRealHeight(float value) { SetReal(height, value); }

    // The world centres of the two spheres, computed afresh.
    void CalculateCenters(engine::Vector3& up, engine::Vector3& down) const;

    void IndepedentBoneCollideCalculation() override;
    using ClothCollider::CollideConstraint;
    engine::Vector3 CollideConstraint(const engine::Vector3& particlePosition, float particleRadius) override;
    void IndepedentSpringCollideCalculation() override;
    // Pushes the spring's point nearest the shape out of it (through to the normal's side when the
    // spring crossed from there); the solver does not call it.
    SpringFallback CollideConstraint(const engine::Vector3& particlePositionA, const engine::Vector3& particlePositionB,
                                     const engine::Vector3& springNormal) override;

private:
    void SetReal(float& field, float value) const;
};

}  // namespace SimpleCloth
