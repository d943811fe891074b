/*
 * Creates, converts and blends rotations held as float quaternions. Most operations widen their
 * input to the double type Qd, do the algebra there and finish in ToFloat, which normalizes and
 * replaces unusable results with identity. Products apply the right factor first, and the Euler
 * conversions depend on that order in both directions. LookRotation goes through a rotation matrix
 * and falls back on FromToRotation when up gives no usable direction; Slerp and RotateTowards both
 * lead to SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Double versions, because Mathf's float constants would lose precision before the final rounding.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Double-precision working quaternion; float results are rounded once at the end.
struct Qd {
    double x, y, z, w;
};

// Hamilton product: the result rotates by b first, then by a. It is not commutative, so swapping
// arguments changes the rotation.
Qd Mul(Qd a, Qd b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(Qd q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as !(n > ...) so that a NaN length also ends in identity, along with zero and
    // infinite ones.
    if (!(n > 1e-30) || !std::isfinite(n)) return Quaternion::identity();
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

// Expects a unit axis; the half angle is there because a quaternion acts twice on the vector it
// rotates.
Qd AxisAngleD(double ax, double ay, double az, double radians) {
    double s = std::sin(radians * 0.5);
    return {ax * s, ay * s, az * s, std::cos(radians * 0.5)};
}

// Rotation matrix (row, col) with orthonormal columns -> quaternion.
Qd FromMatrix(const double m[3][3]) {
    double trace = m[0][0] + m[1][1] + m[2][2];
    // Each branch solves for a component of at least 0.5 and divides by s, four times that
    // component, so s is never below 2 and the division stays accurate. Identity has trace 3, s =
    // 4 and w = 1; half a turn about x has trace -1 and takes the next branch, with s = 4 and x =
    // 1.
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s};
    }
    if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        return {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    }
    if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        return {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    }
    double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
    return {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
}

double WrapDegrees(double a) {
    a = std::fmod(a, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (a < 0) a += 360.0;
    return a;
}

float WrapDegreesF(double a) {
    float f = static_cast<float>(WrapDegrees(a));
    // A tiny negative angle wraps to just under 360 in double and can round up to 360 as a float;
    // it is reported as 0.
    return (f >= 360.0f || f < 0.0f) ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    Qd qx = AxisAngleD(1, 0, 0, x * kDeg2Rad);
    Qd qy = AxisAngleD(0, 1, 0, y * kDeg2Rad);
    Qd qz = AxisAngleD(0, 0, 1, z * kDeg2Rad);
    // Turns about z first, then x, then y. eulerAngles() takes apart a matrix built in this same
    // order, so the two must change together.
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    double n2 = double(x) * x + double(y) * y + double(z) * z + double(w) * w;
    if (!(n2 > 1e-30)) return Vector3::zero();
    // Dividing by the squared length lets a quaternion that is not normalized give the right
    // matrix entries.
    double s = 2.0 / n2;
    double qx = x, qy = y, qz = z, qw = w;
    // Rotation matrix R = Ry * Rx * Rz; only the entries needed below.
    double m02 = s * (qx * qz + qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);  // -sin(ex)
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m20 = s * (qx * qz - qw * qy);

    // Never negative, so x comes out between -90 and 90 before wrapping, and other inputs return
    // as an equivalent triple: Euler(120, 0, 0) reads back as about (60, 180, 180).
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-7) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock (x = +-90): y and z turn about the same axis; put it all into y.
        ey = std::atan2(-m20, m00);
        // At x = 90 the matrix holds only y - z, so in this branch y = 50 with z = 20 comes back
        // as y = 30, z = 0.
        ez = 0;
    }
    return {WrapDegreesF(ex * kRad2Deg), WrapDegreesF(ey * kRad2Deg), WrapDegreesF(ez * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    double vx = q.x, vy = q.y, vz = q.z;
    double len = std::sqrt(vx * vx + vy * vy + vz * vz);
    // len is not negative, so the angle lies in 0..360; a negative w gives more than 180 rather
    // than the shorter turn about the opposite axis.
    angle = static_cast<float>(2.0 * std::atan2(len, double(q.w)) * kRad2Deg);
    // Without a vector part the axis is undefined, so a fixed unit one is returned. Setting angle
    // to 0 also covers w = -1, where the formula above gives 360.
    if (len < 1e-12) {
        axis = Vector3::right();
        angle = 0;
        return;
    }
    axis = Vector3{static_cast<float>(vx / len), static_cast<float>(vy / len), static_cast<float>(vz / len)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double len = std::sqrt(ax * ax + ay * ay + az * az);
    // A zero-length axis defines no rotation and yields identity whatever the angle is.
    if (!(len > 1e-12)) return identity();
    return ToFloat(AxisAngleD(ax / len, ay / len, az / len, angle * kDeg2Rad));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    double fx = forward.x, fy = forward.y, fz = forward.z;
    double flen = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (!(flen > 1e-12) || !std::isfinite(flen)) return identity();
    fx /= flen, fy /= flen, fz /= flen;
    double ux = upwards.x, uy = upwards.y, uz = upwards.z;
    // right = up x forward (left-handed: Cross(up, forward) == right).
    double rx = uy * fz - uz * fy, ry = uz * fx - ux * fz, rz = ux * fy - uy * fx;
    double rlen = std::sqrt(rx * rx + ry * ry + rz * rz);
    double ulen = std::sqrt(ux * ux + uy * uy + uz * uz);
    // forward has unit length here, so rlen is ulen times the sine of the angle between the two.
    // Comparing with ulen makes the test independent of how long upwards is, and a zero up fails
    // it as well.
    if (!(rlen > 1e-6 * ulen) || !std::isfinite(rlen)) {
        // Forward parallel to (or no) up: the shortest turn from +z still aims forward right.
        return FromToRotation(Vector3::forward(), forward);
    }
    rx /= rlen, ry /= rlen, rz /= rlen;
    // up = forward x right.
    double vx = fy * rz - fz * ry, vy = fz * rx - fx * rz, vz = fx * ry - fy * rx;
    // The columns are right, up and forward, the images of +x, +y and +z. The recomputed up is
    // perpendicular to forward, so upwards itself need not be.
    const double m[3][3] = {{rx, vx, fx}, {ry, vy, fy}, {rz, vz, fz}};
    return ToFloat(FromMatrix(m));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
    double alen = std::sqrt(ax * ax + ay * ay + az * az);
    double blen = std::sqrt(bx * bx + by * by + bz * bz);
    if (!(alen > 1e-12) || !(blen > 1e-12) || !std::isfinite(alen * blen)) return identity();
    ax /= alen, ay /= alen, az /= alen, bx /= blen, by /= blen, bz /= blen;
    double dot = ax * bx + ay * by + az * bz;
    // Near -1 both the cross product and 1 + dot vanish, and ToFloat would normalize noise or
    // return identity instead of half a turn.
    if (dot < -1.0 + 1e-12) {
        // Opposite: half a turn about an axis perpendicular to `from`, as close to up as possible.
        double px = -ay * ax, py = 1.0 - ay * ay, pz = -ay * az;  // up minus its part along from
        double plen = std::sqrt(px * px + py * py + pz * pz);
        // from is itself vertical, so nothing of up is left and the axis is taken from right
        // instead.
        if (plen < 1e-6) {
            px = 1.0 - ax * ax, py = -ax * ay, pz = -ax * az;  // right minus its part along from
            plen = std::sqrt(px * px + py * py + pz * pz);
        }
        // w = 0 is the cosine of 90 degrees, half of the 180 degree turn.
        return ToFloat({px / plen, py / plen, pz / plen, 0.0});
    }
    // Half-way quaternion: (a x b, 1 + a.b), normalized.
    return ToFloat({ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0 + dot});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n2 = Dot(q, q);
    // Avoids dividing by a vanishing squared length. For a unit quaternion the conjugate and the
    // inverse are the same; otherwise the inverse has the reciprocal length and is not normalized.
    if (!(n2 > Mathf::Epsilon)) return {-q.x, -q.y, -q.z, q.w};
    return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation conj(a) * b, through atan2 for precision at small angles.
    Qd r = Mul({-double(a.x), -double(a.y), -double(a.z), double(a.w)}, {b.x, b.y, b.z, b.w});
    double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // q and -q are the same rotation, so fabs picks the shorter turn and keeps the result in
    // 0..180. Input lengths cancel inside atan2.
    double angle = 2.0 * std::atan2(v, std::fabs(r.w)) * kRad2Deg;
    return static_cast<float>(std::isfinite(angle) ? angle : 0.0);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    return ToFloat({q.x, q.y, q.z, q.w});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double dot = ax * bx + ay * by + az * bz + aw * bw;
    // Negating b keeps its rotation but puts it on a's side, so the blend takes the short way
    // round.
    if (dot < 0) {
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        dot = -dot;
    }
    double wa, wb;
    // For nearly equal rotations sinTheta approaches 0, so linear weights replace the division;
    // ToFloat restores unit length.
    if (dot > 0.9999995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        // theta is half the rotation angle between a and b, provided both are unit length. For
        // rotations 90 degrees apart it is 45 degrees, and t = 0.5 gives both weights 0.383 /
        // 0.707 = 0.541.
        double theta = std::acos(dot < 1.0 ? dot : 1.0);
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloat({wa * ax + wb * bx, wa * ay + wb * by, wa * az + wb * bz, wa * aw + wb * bw});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends the components in a straight line and normalizes. It follows the same short path as
// SlerpUnclamped but does not turn at constant speed as t advances.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    double sign = Dot(a, b) < 0 ? -1.0 : 1.0;
    double wa = 1.0 - t, wb = t * sign;
    return ToFloat({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Equal rotations would make the division below 0 / 0 when maxDegreesDelta is 0.
    if (angle == 0.0f) return Normalize(to);
    // With 90 degrees to go and a limit of 30, t is 1 / 3; Min stops the turn at to. A negative
    // limit gives a negative t and turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
