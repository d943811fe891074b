#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

// Distances to the collision shapes worked out apart from the colliders' own formulas.
namespace clothtest {

inline float SegmentDistance(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 ab = b - a;
    const float ll = ab.sqrMagnitude();
    const float t = ll > 0 ? std::clamp(engine::Vector3::Dot(p - a, ab) / ll, 0.0f, 1.0f) : 0.0f;
    return engine::Vector3::Distance(p, a + ab * t);
}

// A round cone is the union of the spheres swept from one end sphere to the other, centres and
// radii moving together; outside it, its distance is the least distance to any of them. That
// distance is convex along the sweep, so a ternary search finds it.
inline float RoundConeDistance(engine::Vector3 p, engine::Vector3 c1, float r1, engine::Vector3 c2, float r2) {
    const auto at = [&](float t) {
        return engine::Vector3::Distance(p, engine::Vector3::LerpUnclamped(c1, c2, t)) - (r1 + (r2 - r1) * t);
    };
    float lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (at(m1) < at(m2)) hi = m2; else lo = m1;
    }
    return std::min({at(0), at(1), at((lo + hi) / 2)});
}

}  // namespace clothtest
