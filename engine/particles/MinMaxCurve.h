#pragma once
#include "engine/animation/AnimationCurve.h"

namespace engine {

// A particle value that is a constant, a curve over the system's time, or a random pick between
// two constants or two curves.
struct MinMaxCurve {
    enum class Mode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    static MinMaxCurve Between(float min, float max);

    Mode mode = Mode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    float curveMultiplier = 1;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;

    // The value at `time` (normalised over the system's duration for the curve modes); `lerp`
    // picks between the two ends of the random modes.
    float Evaluate(float time, float lerp = 1) const;
    // The largest value the curve can give at its keys.
    float MaxValue() const;
    // Multiplies what the multiplier of each mode scales: the constants and the curve multiplier.
    void ScaleMultiplier(float scale);
};

}  // namespace engine
