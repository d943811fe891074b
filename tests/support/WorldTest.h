#pragma once
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace testsupport {

// A fresh world for each test, ticked at a fixed step so frame counts are exact.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world.Tick(dt);
    }

    engine::World world;
};

}  // namespace testsupport
