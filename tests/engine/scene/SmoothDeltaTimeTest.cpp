#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Time;

class SmoothDeltaTime : public testsupport::WorldTest {};

TEST_F(SmoothDeltaTime, EqualsASteadyFrameAndEasesTowardsAChangedOne) {
    EXPECT_EQ(Time::smoothDeltaTime(), 0);
    Frames(3, 0.02f);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.02f);
    // One long frame moves it only part of the way; it then settles back.
    Frames(1, 0.1f);
    EXPECT_GT(Time::smoothDeltaTime(), 0.02f);
    EXPECT_LT(Time::smoothDeltaTime(), 0.1f);
    Frames(60, 0.02f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.02f, 1e-5f);
}

TEST_F(SmoothDeltaTime, FollowsTheScaledFrameTime) {
    Time::setTimeScale(0.5f);
    Frames(1, 0.04f);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.02f);
}

}  // namespace
