/*
 * Evaluates float curves from keys sorted once at construction. Evaluate settles the ends first
 * and then hands the two keys around the time to hermite, which relies on their times being
 * different.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float hermite(const Keyframe& left, const Keyframe& right, float time) {
    if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) return left.value;
    const float span = right.time - left.time;
    // s runs from 0 to 1 across the span, so the tangents, which are slopes per unit of time, are
    // multiplied by span below. Linear(0, 0, 2, 10) has slope 5; at time 1, s is 0.5 and the terms
    // 0 + 1.25 + 5 - 1.25 give 5.
    const float s = (time - left.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * left.value + (s3 - 2 * s2 + s) * span * left.outTangent +
           (3 * s2 - 2 * s3) * right.value + (s3 - s2) * span * right.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written as a negation so that a NaN time also ends here, at the first value. Past both
    // checks the time lies strictly inside the keys, so the search below has a neighbour on each
    // side.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    // The first key later than `time`; the one before it is at or before `time`, so the span is > 0.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return hermite(*(right - 1), *right, time);
}

}  // namespace engine
