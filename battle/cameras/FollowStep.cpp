/*
 * Computes one frame of a camera's follow. With speeds 2 to 10 over distances 0.2 to 1, a distance
 * of 0.6 gives speed 6, so a frame of 0.02 seconds moves 0.12.
 */
#include "battle/cameras/FollowStep.h"

#include "core/VQRUtils.h"
#include "engine/scene/Time.h"

engine::Vector3 FollowStep(const engine::Vector3& current, const engine::Vector3& target, const FollowSpeeds& speeds) {
    const engine::Vector3 d = target - current;
    const float distance = d.magnitude();
    const float speed = VQRUtils::LinearInterpokation(speeds.magnitudeMin, speeds.magnitudeMax, speeds.speedMin,
                                                      speeds.speedMax, distance, true);
    const float step = speed * engine::Time::smoothDeltaTime();
    return distance < step ? target : current + d.normalized() * step;
}
