#pragma once

#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// 3D vector, float32, in a left-handed y-up z-forward space. Brace-constructible: Vector3{1, 2, 3},
// Vector3{1, 2} (z = 0). Converts implicitly from a Vector2 (z = 0) and to a Vector2 (z dropped).
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Invalid Vector3 index");
        }
    }
    constexpr float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for a (near-)zero vector; never NaN.
    Vector3 normalized() const {
        float mag = magnitude();
        if (mag > kEpsilon) return {x / mag, y / mag, z / mag};
        return zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    constexpr Vector3& operator+=(Vector3 b) { x += b.x; y += b.y; z += b.z; return *this; }
    constexpr Vector3& operator-=(Vector3 b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Same formula in either handedness; read left-handed: Cross(right, up) == forward, Cross(up, forward) == right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees in [0, 180]; 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, signed by which side of `axis` the rotation from `from` to `to` turns.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Projection onto the line along onNormal; zero for a zero onNormal.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Reflection of direction off the plane with the (unit) normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator+(Vector3 a) { return a; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 9.99999944E-11f;
}

std::ostream& operator<<(std::ostream& os, Vector3 v);

}  // namespace engine
