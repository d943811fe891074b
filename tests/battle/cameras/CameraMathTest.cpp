/*
 * Checks two pure helpers against tables of inputs and results: a linear blend from one range to
 * another, and the point where a line meets the plane y = 0. Each row runs as a test of its own,
 * and both tables include the inputs for which the plain formula would divide by zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/VQRUtils.h"

namespace {

using engine::Vector3;

struct InterpolationCase {
    std::string name;
    // As d runs from d1 to d2 the result runs from a1 to a2.
    float d1, d2, a1, a2, d;
    bool limit;
    float expected;
    friend void PrintTo(const InterpolationCase& c, std::ostream* os) { *os << c.name; }
};

class Interpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(Interpolation, GivesTheStraightBlendHeldAtTheEndsWhenLimited) {
    const InterpolationCase& c = GetParam();
    const float result = VQRUtils::LinearInterpokation(c.d1, c.d2, c.a1, c.a2, c.d, c.limit);
    // With d1, d2 and d all equal, a plain blend would compute 0 / 0, which this catches first.
    ASSERT_TRUE(std::isfinite(result));
    EXPECT_NEAR(result, c.expected, 1e-5f);
}

// The cameras' follow speed: 2 up to 0.2 units away, 10 from 1 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, Interpolation,
    ::testing::Values(InterpolationCase{"midway", 0.2f, 1, 2, 10, 0.6f, true, 6},
                      InterpolationCase{"belowTheNearEnd", 0.2f, 1, 2, 10, 0.1f, true, 2},
                      InterpolationCase{"beyondTheFarEnd", 0.2f, 1, 2, 10, 5, true, 10},
                      InterpolationCase{"unlimitedRunsOn", 0.2f, 1, 2, 10, 1.4f, false, 14},
                      InterpolationCase{"descendingAboveD1", 45, 40, 47, 43, 50, true, 47},
                      InterpolationCase{"descendingBelowD2", 45, 40, 47, 43, 30, true, 43},
                      InterpolationCase{"descendingInside", 45, 40, 47, 43, 42.5f, true, 45},
                      InterpolationCase{"equalAbove", 3, 3, 7, 9, 4, true, 7},
                      InterpolationCase{"equalBelow", 3, 3, 7, 9, 2, true, 9},
                      InterpolationCase{"equalAtTheValue", 3, 3, 7, 9, 3, true, 7},
                      InterpolationCase{"equalUnlimited", 3, 3, 7, 9, 3, false, 7}),
    [](const auto& info) { return info.param.name; });

struct TracingCase {
    std::string name;
    Vector3 direction, point, expected;
    friend void PrintTo(const TracingCase& c, std::ostream* os) { *os << c.name; }
};

class Tracing : public ::testing::TestWithParam<TracingCase> {};

// The hit is point - direction x (point.y / direction.y). Slanted takes 2 steps down from height 4
// and lands at x = 2, z = 1. The step may be negative: fromBelowTheGround takes -1 and lands
// behind its start. A slope of 0.0000005 counts as flat, since dividing by it would throw x out to
// about -6,000,000.
TEST_P(Tracing, MeetsTheGroundPlaneOrGivesZeroForAFlatLine) {
    const TracingCase& c = GetParam();
    const Vector3 hit = VQRUtils::Tracing(c.direction, c.point);
    // Compared exactly, so a rounding remainder in the height would fail.
    EXPECT_EQ(hit.y, 0.0f);
    EXPECT_NEAR(hit.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(hit.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tracing,
    ::testing::Values(TracingCase{"straightDown", {0, -1, 0}, {3, 10, 4}, {3, 0, 4}},
                      TracingCase{"slanted", {1, -2, 0.5f}, {0, 4, 0}, {2, 0, 1}},
                      TracingCase{"upwardsMeetsBehind", {0, 1, 1}, {0, -2, 0}, {0, 0, 2}},
                      TracingCase{"fromBelowTheGround", {1, -1, 0}, {0, -1, 0}, {-1, 0, 0}},
                      TracingCase{"horizontal", {1, 0, 1}, {5, 3, 5}, {0, 0, 0}},
                      TracingCase{"nearlyHorizontal", {1, 0.0000005f, 0}, {5, 3, 5}, {0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
