/*
 * Computes scalar rounding, wrapping, angle steps and eased motion. Repeat is the base of the
 * wrapping methods: DeltaAngle turns its result into a signed shortest turn, which LerpAngle and
 * MoveTowardsAngle then apply to the starting angle. SmoothDamp keeps its speed in the caller's
 * velocity, so the same variable must be passed on each step.
 */
#include "engine/math/Mathf.h"

#include "engine/scene/Time.h"

namespace engine {

float Mathf::Round(float f) {
    float r = std::round(f);  // halves away from zero
    // On a tie f / 2 ends in .25 or .75, so this second round never ties: 2.5 -> 2 * round(1.25) =
    // 2.
    if (Abs(r - f) == 0.5f) r = 2.0f * std::round(f * 0.5f);
    return r;
}

float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // 350 to 10 wraps -340 to 20 and stays; 10 to 350 wraps to 340 and becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Gives back target as passed, which may differ from current + delta by whole turns.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of e^-x, the spring's decay over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Aims at a nearer point when the distance was clamped, which limits the speed; originalTo
    // keeps the real goal for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace engine
