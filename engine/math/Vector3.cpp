/*
 * Implements the longer Vector3 operations: length limits, angles, projections and smoothed
 * following. The functions keep no state of their own; SmoothDamp stores its motion in the
 * caller's velocity, which must be handed back on the next step.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
        float k = maxLength / std::sqrt(sqr);
        return {v.x * k, v.y * k, v.z * k};
    }
    return v;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqr = d.sqrMagnitude();
    if (sqr == 0 || (maxDistanceDelta >= 0 && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d * (maxDistanceDelta / std::sqrt(sqr));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // Double precision keeps small angles between nearly parallel vectors meaningful.
    double fx = from.x, fy = from.y, fz = from.z, tx = to.x, ty = to.y, tz = to.z;
    double denominator = std::sqrt((fx * fx + fy * fy + fz * fz) * (tx * tx + ty * ty + tz * tz));
    if (denominator < kEpsilonNormalSqrt) return 0;
    double cx = fy * tz - fz * ty, cy = fz * tx - fx * tz, cz = fx * ty - fy * tx;
    double dot = fx * tx + fy * ty + fz * tz;
    // Cross length and dot are the sine and cosine scaled by the same factor, so atan2 needs no
    // division or clamp, and a non-negative sine keeps the result within [0, 180].
    return static_cast<float>(std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    return angle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by sqr lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6 / 4 times
    // onNormal, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqr = Dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715 = 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Limiting the gap caps the speed. target then moves to match, so the real one is kept in
    // originalTo for the overshoot test.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
