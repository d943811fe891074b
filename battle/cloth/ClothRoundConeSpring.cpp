#include <algorithm>
#include <cmath>

#include "battle/cloth/ClothMath.h"
#include "battle/cloth/ClothRoundConeCollider.h"
#include "engine/math/Mathf.h"

namespace SimpleCloth {

using engine::Mathf;
using engine::Vector3;

namespace {

bool hasSide(const IndependentResults_SpringColiide& r) {
    return r.l2 > ClothRoundConeCollider::kMinAxis2 && r.generatrix2 > 0;
}

// A point measured against the shape: signed distance to the surface and outward unit direction;
// and the way through to the far side: `span` along `across`, the unit offset from the axis,
// lands on the surface opposite at the same height.
struct SurfacePoint {
    float dist;
    Vector3 direction;
    Vector3 across;
    float span;
};

// The shape's cross-section radius at height h below the upper centre: a cap beyond the circles
// where the side touches the spheres, the side between them.
float sectionRadius(const IndependentResults_SpringColiide& r, float h, float sinSlope) {
    const float length = r.l2 * r.il;
    if (h < -r.r1 * sinSlope) return std::sqrt(std::max(0.0f, r.r1 * r.r1 - h * h));
    if (h > length - r.r2 * sinSlope) return std::sqrt(std::max(0.0f, r.r2 * r.r2 - (h - length) * (h - length)));
    return (r.r1 + h * sinSlope) * r.igeneratrix_l;
}

// In the plane of the axis and the point, the side is the line touching both spheres; a point
// whose foot on that line falls before the upper or after the lower tangent point is nearest the
// sphere there.
SurfacePoint measure(const IndependentResults_SpringColiide& r, const Vector3& point) {
    const Vector3 axis = r.up_down * r.il;
    const Vector3 pa = point - r.upCenter;
    const float h = Vector3::Dot(pa, axis);
    const Vector3 radial = pa - axis * h;
    const float rho = radial.magnitude();
    const Vector3 out = radial.normalized();
    const float sinSlope = r.rr * r.il, cosSlope = r.generatrix * r.il;
    const float span = rho + sectionRadius(r, h, sinSlope);
    const float along = h * cosSlope + rho * sinSlope;
    if (along < 0) return {pa.magnitude() - r.r1, pa.normalized(), out, span};
    if (along > r.generatrix) {
        const Vector3 pb = point - r.downCenter;
        return {pb.magnitude() - r.r2, pb.normalized(), out, span};
    }
    const Vector3 direction = (out * cosSlope - axis * sinSlope).normalized();
    return {rho * cosSlope - h * sinSlope - r.r1, direction, out, span};
}

float closestTo(const Vector3& a, const Vector3& s, float ss, const Vector3& center) {
    return ss > 0 ? Mathf::Clamp01(Vector3::Dot(center - a, s) / ss) : 0.0f;
}

// Where along the spring the side comes nearest: the side's distance stops changing where
// generatrix * (q . s_perp) = rr * (s . axis) * |q|, with q the point's offset from the axis;
// squared, that is a quadratic in t. Its roots, the ends and the points nearest each centre are
// the candidates; the one deepest in (or least outside) the shape wins.
float nearestParameter(const IndependentResults_SpringColiide& r, const Vector3& a, const Vector3& s) {
    const Vector3 axis = r.up_down * r.il;
    const Vector3 w0 = a - r.upCenter;
    const Vector3 w = w0 - axis * Vector3::Dot(w0, axis);
    const float sn = Vector3::Dot(s, axis);
    const Vector3 sp = s - axis * sn;
    const float spsp = sp.sqrMagnitude(), wsp = Vector3::Dot(w, sp);
    const float lean = r.rr * r.rr * sn * sn;
    const float g2 = r.generatrix2;
    float roots[2] = {0, 0};
    const bool solved = ClothMath::QuadraticEquation(g2 * spsp * spsp - lean * spsp, 2 * wsp * (g2 * spsp - lean),
                                                     g2 * wsp * wsp - lean * w.sqrMagnitude(), roots[0], roots[1]);
    const float ss = s.sqrMagnitude();
    const float candidates[] = {0, 1, closestTo(a, s, ss, r.upCenter), closestTo(a, s, ss, r.downCenter),
                                solved ? Mathf::Clamp01(roots[0]) : 0.0f, solved ? Mathf::Clamp01(roots[1]) : 0.0f};
    float best = 0, bestDist = Mathf::Infinity;
    for (float t : candidates) {
        const float d = measure(r, a + s * t).dist;
        if (d < bestDist) bestDist = d, best = t;
    }
    return best;
}

}  // namespace

void ClothRoundConeCollider::IndepedentSpringCollideCalculation() {
    const IndependentResults_BoneColiide& b = independentResults_BoneColiide;
    IndependentResults_SpringColiide& r = independentResults_SpringColiide;
    r.upCenter = b.upCenter;
    r.downCenter = b.downCenter;
    r.r1 = b.r1;
    r.r2 = b.r2;
    r.rr = r.r2 - r.r1;
    r.up_down = r.downCenter - r.upCenter;
    r.l2 = r.up_down.sqrMagnitude();
    r.il2 = r.l2 > ClothRoundConeCollider::kMinAxis2 ? 1 / r.l2 : 0.0f;
    r.il = std::sqrt(r.il2);
    r.generatrix2 = r.l2 - r.rr * r.rr;
    r.generatrix = r.generatrix2 > 0 ? std::sqrt(r.generatrix2) : 0.0f;
    r.igeneratrix_l = r.generatrix > 0 && r.il > 0 ? 1 / (r.generatrix * r.il) : 0.0f;
    r.generatrix_h = r.il * r.generatrix * r.rr;
}

SpringFallback ClothRoundConeCollider::CollideConstraint(const Vector3& particlePositionA,
                                                         const Vector3& particlePositionB, const Vector3& springNormal) {
    const IndependentResults_SpringColiide& r = independentResults_SpringColiide;
    if (!hasSide(r)) return {particlePositionA, particlePositionB};
    const Vector3 s = particlePositionB - particlePositionA;
    const float t = nearestParameter(r, particlePositionA, s);
    const SurfacePoint at = measure(r, particlePositionA + s * t);
    if (!(at.dist < 0)) return {particlePositionA, particlePositionB};
    // Crossed from the normal's side: back across the axis to the surface beyond it.
    if (Vector3::Dot(springNormal, at.direction) < 0)
        return PushSpring(particlePositionA, particlePositionB, t, at.across, -at.span);
    return PushSpring(particlePositionA, particlePositionB, t, at.direction, -at.dist);
}

}  // namespace SimpleCloth
