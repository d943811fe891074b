/*
 * Provides 2D float vectors as small values: binary operators and static functions return new
 * vectors, while compound assignment, Set, Normalize and the mutable index change one in place.
 * Where a length limit decides the result, squares are compared first and a root is taken only if
 * the vector must be rescaled. Conversions to and from Vector3 live in Vector3, whose header
 * includes this one, so this header must not include it back.
 */
#pragma once

#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

// 2D vector, float32. An aggregate: Vector2{1, 2}; a Vector3 converts to it implicitly (z dropped).
struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr float kEpsilon = 0.00001f;
    // Compared with a product of two lengths in Angle, hence far smaller than kEpsilon: two
    // vectors of length 1e-5 give 1e-10 and still get an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Invalid Vector2 index");
        }
    }
    constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for a (near-)zero vector.
    Vector2 normalized() const {
        float mag = magnitude();
        if (mag > kEpsilon) return {x / mag, y / mag};
        return zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX; y = newY; }

    constexpr Vector2& operator+=(Vector2 b) { x += b.x; y += b.y; return *this; }
    constexpr Vector2& operator-=(Vector2 b) { x -= b.x; y -= b.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // t = 0 gives a; t outside [0, 1] extrapolates, so going from 0 to 10 with t = 1.5 gives
        // 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        if (sqr > maxLength * maxLength) {
            float mag = std::sqrt(sqr);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y;
        float sqr = dx * dx + dy * dy;
        // A zero distance must return here, before the division by dist. The sign test is needed
        // because squaring hides the sign: a delta of -10 from the origin towards (3, 4) must give
        // (-6, -8), not the target.
        if (sqr == 0 || (maxDistanceDelta >= 0 && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sqr);
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
    }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // This is the z of the 3D cross product: (1, 0) to (0, 1) gives 1, so the result is +90.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // normal must have unit length. For (1, -1) on (0, 1) the dot is -1, f is 2 and the result
        // is (1, 1).
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator+(Vector2 a) { return a; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Not transitive: x values 0, 8e-6 and 1.6e-5 each equal their neighbour, yet the first and
    // last differ.
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 9.99999944E-11f;
}

std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace engine
