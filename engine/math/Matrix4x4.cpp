/*
 * Builds, combines, inverts and applies 4x4 transforms. Indexed access goes through one table of
 * member pointers, so the named fields and the (row, col) or flat index forms reach the same
 * storage, with a range check on the way. Rotate and LookAt are special cases of TRS, which turns
 * a quaternion into the upper 3x3 part; the projection builders instead fill single fields of a
 * zero matrix. Inversion and determinant work in double and round to float at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

namespace {

using Field = float Matrix4x4::*;
// Column-major index -> field.
constexpr Field kFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Throws std::out_of_range before the caller touches an element, so a bad index never reaches
// kFields.
void CheckIndex(int i, int count, const char* what) {
    if (i < 0 || i >= count) throw std::out_of_range(what);
}

}  // namespace

float& Matrix4x4::operator()(int row, int col) {
    CheckIndex(row, 4, "Invalid Matrix4x4 row");
    CheckIndex(col, 4, "Invalid Matrix4x4 column");
    // Row 1, column 3 gives 1 + 3 * 4 = 13, and kFields[13] is m13. The const overload in the
    // header comes through here too, so this must not modify the matrix.
    return this->*kFields[row + col * 4];
}

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "Invalid Matrix4x4 index");
    return this->*kFields[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "Invalid Matrix4x4 column");
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index, 4, "Invalid Matrix4x4 column");
    for (int r = 0; r < 4; ++r) (*this)(r, index) = column[r];
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "Invalid Matrix4x4 row");
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index, 4, "Invalid Matrix4x4 row");
    for (int c = 0; c < 4; ++c) (*this)(index, c) = row[c];
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // A point with w = 0 has no finite projected position; the undivided coordinates are returned
    // instead of infinities.
    if (w == 0.0f) return {x, y, z};
    float inv = 1.0f / w;
    return {x * inv, y * inv, z * inv};
}

// Ignores the bottom row, so it equals MultiplyPoint only when that row is (0, 0, 0, 1), as in
// matrices from TRS. For a projection matrix use MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03,
            m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Scale still applies, so the result's length can differ from v's. With non-uniform scale, surface
// normals need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z,
            m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double; works on the column-major array as is.
    double m[16], inv[16];
    // Reading the columns as if they were rows is harmless: the inverse of a transpose is the
    // transpose of the inverse, so inv comes out in the same column-major order.
    for (int i = 0; i < 16; ++i) m[i] = (*this)[i];
    // inv first collects the adjugate (signed 3x3 minors, already transposed); the division by the
    // determinant comes later. Each entry's signs and indices matter, so change none of them
    // alone.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Reuses the four cofactors that belong to m[0]..m[3], so the determinant costs only four more
    // products.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 out;
    for (int i = 0; i < 16; ++i) {
        float v = static_cast<float>(inv[i] / det);
        // The determinant can be fine while an element is too large for float: a scale of 1e-40 on
        // one axis needs 1e40 in the inverse. The whole result is then zero rather than a matrix
        // with an infinity in it.
        if (!std::isfinite(v)) return zero();
        out[i] = v;
    }
    return out;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = (*this)(c, r);
    return out;
}

// Expands along row 0 with alternating signs, in double. The float result can underflow to 0 for a
// matrix that inverse() still handles: Scale(1e-16, 1e-16, 1e-16) has determinant 1e-48 but a
// valid inverse, so a zero here does not prove the matrix singular.
float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    auto minor3 = [&](int c0, int c1, int c2) {  // 3x3 determinant of rows 1..3 and the given columns
        double a10 = a(1, c0), a11 = a(1, c1), a12 = a(1, c2);
        double a20 = a(2, c0), a21 = a(2, c1), a22 = a(2, c2);
        double a30 = a(3, c0), a31 = a(3, c1), a32 = a(3, c2);
        return a10 * (a21 * a32 - a22 * a31) - a11 * (a20 * a32 - a22 * a30) + a12 * (a20 * a31 - a21 * a30);
    };
    double det = a(0, 0) * minor3(1, 2, 3) - a(0, 1) * minor3(0, 2, 3) + a(0, 2) * minor3(0, 1, 3) -
                 a(0, 3) * minor3(0, 1, 2);
    return static_cast<float>(det);
}

// Compares exactly, without the tolerance of operator==, so a matrix that went through rounding,
// such as m * m.inverse(), may fail this test.
bool Matrix4x4::isIdentity() const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if ((*this)(r, c) != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

Matrix4x4 Matrix4x4::Translate(Vector3 p) {
    Matrix4x4 m = identity();
    m.m03 = p.x;
    m.m13 = p.y;
    m.m23 = p.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 m;
    m.m00 = s.x;
    m.m11 = s.y;
    m.m22 = s.z;
    m.m33 = 1;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    double n2 = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    // The usual matrix formula has the factor 2 for a unit quaternion; 2 / n2 gives the same
    // rotation for any length without a square root. A quaternion three times too long has n2 = 9
    // and k = 2 / 9, which cancels the 9 in each product.
    double k = n2 > 1e-30 ? 2.0 / n2 : 0.0;  // normalizes the rotation; a zero quaternion -> identity
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double r00 = 1 - k * (y * y + z * z), r01 = k * (x * y - w * z), r02 = k * (x * z + w * y);
    double r10 = k * (x * y + w * z), r11 = 1 - k * (x * x + z * z), r12 = k * (y * z - w * x);
    double r20 = k * (x * z - w * y), r21 = k * (y * z + w * x), r22 = 1 - k * (x * x + y * y);
    auto f = [](double v) { return static_cast<float>(v); };
    // Listed column by column. Each rotation column is multiplied by one scale component, which
    // applies the scale along the object's own axes before it is turned.
    return {f(r00 * s.x), f(r10 * s.x), f(r20 * s.x), 0,
            f(r01 * s.y), f(r11 * s.y), f(r21 * s.y), 0,
            f(r02 * s.z), f(r12 * s.z), f(r22 * s.z), 0,
            pos.x,        pos.y,        pos.z,        1};
}

// Needs aspect != 0, zNear != zFar and a fov strictly between 0 and 180, otherwise the divisions
// or the tangent break down.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // With zNear = 1 and zFar = 3, m22 = -2 and m23 = -3: z = -1 gives (2 - 3) / 1 = -1 and z = -3
    // gives (6 - 3) / 3 = 1.
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Makes clip w equal to -z, the distance in front of the camera, so the later divide by w
    // shrinks far objects. m33 must stay 0 for this.
    m.m32 = -1.0f;
    return m;
}

// Maps each range linearly to -1..1: left = 0 and right = 10 give m00 = 0.2 and m03 = -1, so x = 0
// lands on -1 and x = 10 on 1. Opposite bounds must differ. w stays 1, so distance does not change
// size.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

// When from equals to, LookRotation has no direction and returns identity, leaving a pure
// translation.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// The product applies b first, then a. Writing into a separate matrix keeps m = m * m correct.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
    return out;
}

// Keeps w undivided; a caller that wants a projected point divides by it or uses MultiplyPoint.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    return true;
}

}  // namespace engine
