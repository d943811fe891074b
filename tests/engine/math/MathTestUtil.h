/*
 * Supplies the finiteness, tolerance and unit-length checks that the math tests share, returning
 * AssertionResult where a failure should print the values involved.
 */
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace mathtest {

using namespace engine;

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(Quaternion q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }
inline bool Finite(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i)
        if (!Finite(m[i])) return false;
    return true;
}

// |a - b| <= tol on every component, with a readable failure.
inline testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-5f) {
    // Written as <= tests joined by &&, so a NaN component makes the check fail instead of
    // slipping through.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " vs " << b << " (tol " << tol << ")";
}

// Dot(q, q) is the squared length, hence the root.
inline testing::AssertionResult UnitQuaternion(Quaternion q) {
    float n = std::sqrt(Quaternion::Dot(q, q));
    if (Finite(q) && std::fabs(n - 1.0f) < 1e-5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << q << " has length " << n;
}

}  // namespace mathtest
