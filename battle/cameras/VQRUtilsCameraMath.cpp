/*
 * Holds the interpolation and ground intersection that the framing cameras build on.
 */
#include <cmath>

#include "core/VQRUtils.h"

using engine::Vector3;

float VQRUtils::LinearInterpokation(float d1, float d2, float a1, float a2, float d, bool limit) {
    // Equal distances leave no slope to follow: the ends meet at that distance.
    if (d1 == d2) return d >= d1 ? a1 : a2;
    // The distances may run either way, hence the two branches; without the limit the line
    // continues past both ends.
    if (limit) {
        if (d1 < d2) {
            if (d > d2) return a2;
            if (d < d1) return a1;
        } else {
            if (d > d1) return a1;
            if (d < d2) return a2;
        }
    }
    return a1 + (a2 - a1) * (d - d1) / (d2 - d1);
}

// Meets the line with the plane y = 0: from (0, 10, 0) along (0, -1, 1), t is 10 and the result
// (0, 0, 10).
Vector3 VQRUtils::Tracing(const Vector3& lineVector, const Vector3& linePoint) {
    if (std::abs(lineVector.y) < 0.000001f) return Vector3::zero();
    const float t = -linePoint.y / lineVector.y;
    return {linePoint.x + lineVector.x * t, 0.0f, linePoint.z + lineVector.z * t};
}
