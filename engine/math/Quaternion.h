#pragma once

#include <iosfwd>
#include <stdexcept>

#include "engine/math/Vector3.h"

namespace engine {

// Rotation as a unit quaternion {x, y, z, w}, float32; an aggregate (Quaternion{} is identity).
// Angles are in degrees. Euler angles apply z first, then x, then y: Euler(x, y, z) == qy * qx * qz,
// in a left-handed y-up space: Euler(90, 0, 0) * forward == down, Euler(0, 90, 0) * forward == right.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr float kEpsilon = 0.000001f;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Invalid Quaternion index");
        }
    }
    constexpr float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    // The same rotation scaled to unit length; identity for a (near-)zero quaternion.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees and unit axis of this rotation (axis is right() for identity).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation of `angle` degrees about `axis` (any length; identity for a zero axis).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward (z) is `forward` and whose up leans towards `upwards`. Identity for a
    // zero forward; when forward is parallel to upwards the rotation still maps forward correctly.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Normalize(Quaternion q);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Rotates from towards to by at most maxDegreesDelta (a negative value rotates away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates the vector by the (unit) quaternion.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u = q.xyz.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// The same rotation within floating error: |Dot(a, b)| > 1 - 1e-6 (q and -q compare equal).
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - Quaternion::kEpsilon;
}

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine
