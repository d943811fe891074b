/*
 * Draws numbers from Random after seeding it and checks that a seed fixes the sequence and that
 * draws keep to their bounds. The generator is shared static state, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Random.h"

namespace {

using engine::Random;

TEST(RandomSource, TheSameSeedGivesTheSameDraws) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
    Random::InitState(42);
    for (float drawn : first) EXPECT_EQ(Random::Range(-1.0f, 1.0f), drawn);
    Random::InitState(43);
    EXPECT_NE(Random::Range(-1.0f, 1.0f), first[0]);
}

TEST(RandomSource, DrawsStayInsideTheirRanges) {
    Random::InitState(7);
    bool low = false;
    bool high = false;
    for (int i = 0; i < 2000; ++i) {
        // The float bounds may come in either order.
        const float value = Random::Range(2.0f, -2.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 2.0f);
        const int whole = Random::Range(0, 3);
        ASSERT_GE(whole, 0);
        ASSERT_LT(whole, 3);
        // Both ends must turn up: the whole numbers from Range(0, 3) are 0, 1 and 2.
        low = low || whole == 0;
        high = high || whole == 2;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed whole range gives its first bound.
    EXPECT_EQ(Random::Range(5, 1), 5);
}

}  // namespace
