/*
 * Moves one clip's time and blend weight. Advance applies speed and the wrap mode, StepFade
 * carries out what FadeTo set up, and both can end in Stop, which resets the state.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationState::normalizedTime() const {
    const float span = length();
    return span > 0 ? time / span : 0;
}

bool AnimationState::Advance(float dt) {
    if (!enabled) return false;
    time += dt * speed;
    const float span = length();
    switch (wrapMode) {
        case WrapMode::Loop:
            // With a length of 2, time 2.5 becomes 0.5; floor rounds down, so playing backwards to
            // -0.5 becomes 1.5.
            time = span > 0 ? time - std::floor(time / span) * span : 0;
            return true;
        case WrapMode::PingPong:
            // The time runs over two lengths: out and back.
            time = span > 0 ? time - std::floor(time / (2 * span)) * 2 * span : 0;
            return true;
        case WrapMode::ClampForever:
            time = std::clamp(time, 0.0f, span);
            return true;
        default:
            // Default is handled like Once here. The end depends on direction: the length when
            // playing forwards, zero when playing backwards.
            if ((speed >= 0 && time >= span) || (speed < 0 && time <= 0)) {
                Stop();
                return false;
            }
            return true;
    }
}

void AnimationState::FadeTo(float target, float seconds) {
    fadeTarget_ = target;
    if (seconds <= 0) {
        weight = target;
        fadeRate_ = 0;
        if (target <= 0) Stop();
        return;
    }
    // The rate has no sign; StepFade picks the direction. Going from 1 to 0 over 0.5 seconds gives
    // 2 per second.
    fadeRate_ = std::abs(target - weight) / seconds;
}

void AnimationState::StepFade(float dt) {
    if (fadeRate_ <= 0 || !enabled) return;
    const float step = fadeRate_ * dt;
    weight = weight < fadeTarget_ ? std::min(weight + step, fadeTarget_) : std::max(weight - step, fadeTarget_);
    // The exact comparison works because min and max above land on the target itself instead of
    // stepping past it.
    if (weight != fadeTarget_) return;
    fadeRate_ = 0;
    if (fadeTarget_ <= 0) Stop();
}

void AnimationState::Stop() {
    enabled = false;
    time = 0;
    weight = 0;
    fadeRate_ = 0;
}

}  // namespace engine
