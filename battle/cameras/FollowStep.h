#pragma once
#include "engine/math/Vector3.h"

// The framing cameras' follow: from current towards target at a speed that grows with the
// distance (LinearInterpokation between the two speeds at the two distances, held at the ends)
// times the smoothed frame time, landing on the target once it is within one step.
struct FollowSpeeds {
    float magnitudeMin, magnitudeMax, speedMin, speedMax;
};
engine::Vector3 FollowStep(const engine::Vector3& current, const engine::Vector3& target, const FollowSpeeds& speeds);
