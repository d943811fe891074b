/*
 * Provides value arithmetic on four floats, with w treated as an ordinary component: it counts in
 * lengths, dots and comparisons, and converting to Vector3 drops it without dividing by it.
 * Implicit conversions run both ways between Vector4 and Vector3, so a mixed sum such as Vector4 +
 * Vector3 is ambiguous and one side must be converted explicitly.
 */
#pragma once

#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// 4D vector, float32. Brace-constructible: Vector4{1, 2, 3, 4} (missing z, w are 0). Converts
// implicitly from a Vector3 (w = 0) and to a Vector3 (w dropped).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0) {}
    constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Index order matches field order, 0 for x to 3 for w. Any other index throws rather than
    // reading past the fields, and in a constant expression it fails to compile.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Invalid Vector4 index");
        }
    }
    // The cast lets both overloads share one switch; the reference it yields is only read, so a
    // const vector is not written.
    constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for a (near-)zero vector; never NaN.
    Vector4 normalized() const {
        float mag = magnitude();
        // Shorter vectors are not divided, since a zero length would give NaN; the cost is that a
        // real direction of 1e-5 or less is lost too.
        if (mag > kEpsilon) return {x / mag, y / mag, z / mag, w / mag};
        return zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    constexpr Vector4& operator+=(Vector4 b) { x += b.x; y += b.y; z += b.z; w += b.w; return *this; }
    constexpr Vector4& operator-=(Vector4 b) { x -= b.x; y -= b.y; z -= b.z; w -= b.w; return *this; }
    constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.magnitude();
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        if (sqr > maxLength * maxLength) {
            // Reached only with sqr above zero, so the division is defined: (2, 2, 2, 2) limited
            // to 2 has length 4, k = 0.5 and becomes (1, 1, 1, 1).
            float k = maxLength / std::sqrt(sqr);
            return {v.x * k, v.y * k, v.z * k, v.w * k};
        }
        return v;
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 d{target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w};
        float sqr = d.sqrMagnitude();
        // Returning target itself makes repeated steps land on it exactly instead of hovering
        // around it.
        if (sqr == 0 || (maxDistanceDelta >= 0 && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From zero to (2, 2, 2, 2) with a delta of 1, k is 1 / 4 and the step is 0.5 on each
        // axis; a negative delta makes k negative and moves away.
        float k = maxDistanceDelta / std::sqrt(sqr);
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k, current.w + d.w * k};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator+(Vector4 a) { return a; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Small differences add up across the axes: 4e-6 on all four sums to 6.4e-11 and counts as
    // equal, 6e-6 sums to 1.44e-10 and does not.
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < 9.99999944E-11f;
}

std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace engine
