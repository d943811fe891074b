/*
 * Moves a factor along by the frame time, bends it through an easing curve and passes the result
 * to the subclass. The stored factor stays linear; only the value handed on is shaped. Direction
 * lives in the sign of the rate, so playing backwards runs the same path down to 0.
 */
#include "engine/widgets/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Four parabolas that join up: 7.5625 is 2.75 squared, so the first reaches 1 at t = 1 / 2.75, and
// the last also ends at 1.
float bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float Tweener::amountPerDelta() const { return duration > 0 ? sign_ / duration : sign_ * 1000.0f; }

void Tweener::setTweenFactor(float factor) { factor_ = std::clamp(factor, 0.0f, 1.0f); }

float Tweener::Shape(float t) const {
    switch (method) {
        case Method::Linear: return t;
        case Method::EaseIn: return 1 - std::sin(0.5f * Mathf::PI * (1 - t));
        case Method::EaseOut: return std::sin(0.5f * Mathf::PI * t);
        case Method::EaseInOut: return t - std::sin(2 * Mathf::PI * t) / (2 * Mathf::PI);
        case Method::BounceIn: return 1 - bounce(1 - t);
        case Method::BounceOut: return bounce(t);
    }
    return t;
}

void Tweener::Sample(float factor, bool isFinished) { OnUpdate(Shape(std::clamp(factor, 0.0f, 1.0f)), isFinished); }

void Tweener::Play(bool forward) {
    sign_ = forward ? 1.0f : -1.0f;
    setEnabled(true);
}

void Tweener::Toggle() { Play(sign_ < 0); }

// Goes back to the start of the current direction, which is 1 when playing in reverse, and shows
// it at once. The delay runs again on the next update.
void Tweener::ResetToBeginning() {
    started_ = false;
    factor_ = sign_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void Tweener::Update() {
    const float dt = (ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
    if (!started_) {
        started_ = true;
        playing_ = false;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
    }
    if (!playing_) {
        playing_ = true;
        onStarted.Invoke();
    }
    factor_ += amountPerDelta() * dt;
    if (style == Style::Loop) {
        if (factor_ > 1) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // An overshoot is reflected: 1.25 becomes 0.75 and the direction turns.
            factor_ = 1 - (factor_ - std::floor(factor_));
            sign_ = -sign_;
        } else if (factor_ < 0) {
            factor_ = -factor_ - std::floor(-factor_);
            sign_ = -sign_;
        }
    }
    // The factor must pass the end, not just reach it; without a duration the first step after the
    // delay finishes.
    const bool done = style == Style::Once && (factor_ > 1 || factor_ < 0 || duration <= 0);
    if (!done) {
        Sample(factor_, false);
        return;
    }
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_, true);
    // Disabled before the event, so a listener that calls Play leaves the tween running.
    setEnabled(false);
    onFinished.Invoke();
}

}  // namespace engine
