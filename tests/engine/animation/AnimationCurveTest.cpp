/*
 * Checks curve evaluation against values worked out by hand. One table pairs curves with times
 * inside, on and beyond their keys, so a new case is mostly a new row. The rest covers constant
 * curves, a curve without keys and keys that share a time, where dividing by the length of the
 * span would break down.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EvaluateTable) {
    // From time 1, value 2 to time 3, value 6 the slope is 2, so time 2.5 gives 2 + 1.5 * 2 = 5.
    const AnimationCurve linear = AnimationCurve::Linear(1, 2, 3, 6);
    // Flat tangents at both ends: the Hermite blend 3s^2 - 2s^3.
    const AnimationCurve eased{{0, 0, 0, 0}, {1, 1, 0, 0}};
    // Matching slopes at both ends of a span make it straight: slope 1, then slope 2.
    const AnimationCurve sloped{{0, 0, 1, 1}, {1, 1, 1, 2}, {2, 3, 2, 2}};
    // An infinite out tangent, the fourth number of a key, turns the span after it into a step.
    const AnimationCurve stepped{{0, 1, 0, kInf}, {1, 5, 0, 0}};
    const AnimationCurve unsorted{{1, 10, 0, 0}, {0, 0, 0, 0}};
    const AnimationCurve single{{0.5f, 7, 0, 0}};
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time, value;
    };
    // The eased quarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const Case cases[] = {
        {"linear at the first key", linear, 1, 2},
        {"linear between", linear, 2.5f, 5},
        {"linear before the first key holds", linear, -4, 2},
        {"linear after the last key holds", linear, 9, 6},
        {"eased at a quarter", eased, 0.25f, 0.15625f},
        {"eased at half", eased, 0.5f, 0.5f},
        {"sloped first span", sloped, 0.5f, 0.5f},
        {"sloped second span", sloped, 1.5f, 2},
        {"sloped at the middle key", sloped, 1, 1},
        {"a step holds the left value", stepped, 0.9f, 1},
        {"a step reaches the right key", stepped, 1, 5},
        {"keys are put in time order", unsorted, 0.5f, 5},
        {"one key is a constant", single, -3, 7},
        {"one key, after it", single, 3, 7},
        {"no time is the first value", linear, std::numeric_limits<float>::quiet_NaN(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_EQ(AnimationCurve::Linear(2, 4, 2, 8).Evaluate(2), 4) << "a zero span gives no slope";
}

TEST(AnimationCurveTest, ConstantAndKeys) {
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    ASSERT_EQ(constant.length(), 2);
    EXPECT_EQ(constant.keys()[0].time, 0);
    EXPECT_EQ(constant.keys()[1].time, 1);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(constant.Evaluate(t), 3);
    // Two keys sit at time 1, so the span between them is zero; evaluating there must give neither
    // infinity nor NaN.
    const AnimationCurve same{{1, 1, 0, 0}, {1, 2, 0, 0}, {2, 2, 0, 0}};
    EXPECT_EQ(same.keys()[0].value, 1) << "equal times keep their order";
    EXPECT_TRUE(std::isfinite(same.Evaluate(1)));
}

}  // namespace
