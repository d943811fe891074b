/*
 * Samples Mathf::PerlinNoise at fixed points, so a failure repeats exactly, and checks its range,
 * its repeatability and how little it moves over a short step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

TEST(PerlinNoise, StaysInTheUnitRangeIsRepeatableAndHalfAtWholePoints) {
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>(i) * 0.37f - 300.0f;
        // y cycles through 17 values while x climbs from -300 to about 439.6, so negative
        // coordinates are sampled too.
        const float y = static_cast<float>(i % 17) * 0.61f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_TRUE(n >= 0 && n <= 1) << x << ", " << y << " gave " << n;
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        low = std::min(low, n);
        high = std::max(high, n);
    }
    // It is noise, not a constant: it wanders well away from its middle both ways.
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    for (float x : {0.0f, 1.0f, 17.0f, -5.0f}) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, 3.0f), 0.5f) << x;
}

TEST(PerlinNoise, IsSmoothBetweenNearbyPoints) {
    for (int i = 0; i < 500; ++i) {
        const float x = static_cast<float>(i) * 0.113f;
        // A change of 0.01 over a step of 0.001 allows a slope of about 10.
        EXPECT_LT(std::abs(Mathf::PerlinNoise(x + 0.001f, 0) - Mathf::PerlinNoise(x, 0)), 0.01f) << x;
    }
}

}  // namespace
