/*
 * Blends keyed positions, scales and rotations at a given time. Both evaluators return a fallback
 * for an empty curve, then let spanAt pick the keys and the blend factor.
 */
#include "engine/animation/TransformCurve.h"

#include <algorithm>

namespace engine {
namespace {

// The keys around time and how far between them it lies; both ends are the same key outside
// the keyed span.
struct Span {
    const TransformCurve::Key* from;
    const TransformCurve::Key* to;
    float t;
};

// Needs at least one key, which both callers check, and keys in time order for the binary search.
// The result points into the vector, so it must be used before the keys change.
Span spanAt(const std::vector<TransformCurve::Key>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const TransformCurve::Key& key) { return t < key.time; });
    const auto& to = *next;
    const auto& from = *(next - 1);
    const float width = to.time - from.time;
    // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25.
    return {&from, &to, width > 0 ? (time - from.time) / width : 0};
}

}  // namespace

Vector3 TransformCurve::EvaluateVector(float time) const {
    if (keys.empty()) return {};
    const Span span = spanAt(keys, time);
    return Vector3::LerpUnclamped(span.from->value, span.to->value, span.t);
}

Quaternion TransformCurve::EvaluateRotation(float time) const {
    if (keys.empty()) return Quaternion::identity();
    const Span span = spanAt(keys, time);
    return Quaternion::Slerp(span.from->rotation, span.to->rotation, span.t);
}

}  // namespace engine
