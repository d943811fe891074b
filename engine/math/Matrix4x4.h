#pragma once

#include <iosfwd>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float32 matrix acting on column vectors (M * v), stored column-major: field mRC is row R,
// column C, and the fields are laid out (and brace-initialized) column by column. Default: zero.
// Transforms compose right to left: TRS(t, r, s) == Translate(t) * Rotate(r) * Scale(s).
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;  // column 0
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;  // column 1
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;  // column 2
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;  // column 3

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
    static constexpr Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
        return {c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w};
    }

    // Element at (row, col), each 0..3.
    float& operator()(int row, int col);
    float operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }
    // Element by column-major index 0..15 (index = row + col * 4).
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);
    // The translation part (column 3).
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Full transform with perspective divide by the resulting w (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction transform: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    // Inverse; the zero matrix when singular (never NaN).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }

    static Matrix4x4 Translate(Vector3 position);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Projections follow the usual engine's (OpenGL) clip convention: camera space looks down -z
    // (so a worldToCamera matrix is Scale(1, 1, -1) * cameraLocalToWorld.inverse()), and clip z / w
    // runs from -1 at the near plane to +1 at the far plane. fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Local-to-world matrix of an object at `from` whose forward (+z) faces `to`:
    // TRS(from, LookRotation(to - from, up), one). Its inverse is a left-handed view matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
// Approximate, column by column as Vector4 ==.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
