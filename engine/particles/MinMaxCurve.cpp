/*
 * Computes a particle value from whichever mode is set. Evaluate and MaxValue switch on that mode,
 * while ScaleMultiplier changes the fields of every mode at once.
 */
#include "engine/particles/MinMaxCurve.h"

#include <algorithm>

namespace engine {
namespace {

// The search starts at 0, so a curve with no keys or only negative ones gives 0.
float maxKey(const AnimationCurve& curve) {
    float largest = 0;
    for (const Keyframe& key : curve.keys()) largest = std::max(largest, key.value);
    return largest;
}

}  // namespace

MinMaxCurve MinMaxCurve::Between(float min, float max) {
    MinMaxCurve value;
    value.mode = Mode::TwoConstants;
    value.constantMin = min;
    value.constantMax = max;
    // The plain constant takes the upper end too, so code that reads it directly gets the maximum.
    value.constant = max;
    return value;
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
        case Mode::Constant: return constant;
        // With 2 and 6, a lerp of 0.25 gives 3; the default of 1 gives 6.
        case Mode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
        case Mode::Curve: return curve.Evaluate(time) * curveMultiplier;
        case Mode::TwoCurves: {
            const float low = curveMin.Evaluate(time);
            return (low + (curveMax.Evaluate(time) - low) * lerp) * curveMultiplier;
        }
    }
    return constant;
}

float MinMaxCurve::MaxValue() const {
    switch (mode) {
        case Mode::Constant: return constant;
        case Mode::TwoConstants: return std::max(constantMin, constantMax);
        case Mode::Curve: return maxKey(curve) * curveMultiplier;
        case Mode::TwoCurves: return std::max(maxKey(curveMin), maxKey(curveMax)) * curveMultiplier;
    }
    return constant;
}

void MinMaxCurve::ScaleMultiplier(float scale) {
    constant *= scale;
    constantMin *= scale;
    constantMax *= scale;
    curveMultiplier *= scale;
}

}  // namespace engine
