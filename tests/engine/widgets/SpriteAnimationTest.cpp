/*
 * Steps a sprite animation with half-period frames and checks the sprite names it shows while
 * looping and after looping is turned off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteAnimation.h"
#include "engine/widgets/SpriteWidget.h"
#include "tests/support/WorldTest.h"

namespace {

using Strings = std::vector<std::string>;

class SpriteAnimationTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        auto* atlasObject = engine::GameObject::Create("atlas");
        atlas = atlasObject->AddComponent<engine::WidgetAtlas>();
        // The names are out of order and one lacks the prefix, so both sorting and filtering show.
        for (const char* name : {"walk_2", "idle", "walk_1", "walk_3"}) atlas->sprites.push_back({name});
        sprite = engine::GameObject::Create("sprite")->AddComponent<engine::SpriteWidget>();
        sprite->atlas = atlas;
        sprite->spriteName = "walk_1";
    }
    engine::WidgetAtlas* atlas = nullptr;
    engine::SpriteWidget* sprite = nullptr;
};

TEST_F(SpriteAnimationTest, FramesOfThePrefixPlayInNameOrderAtTheRateAndLoopOrStop) {
    auto* animation = sprite->gameObject()->AddComponent<engine::SpriteAnimation>();
    animation->namePrefix = "walk";
    animation->framesPerSecond = 10;
    // 0.05 s is half of the 0.1 s period, enough to collect the frames but not to advance.
    Frames(1, 0.05f);
    EXPECT_EQ(animation->frames(), (Strings{"walk_1", "walk_2", "walk_3"}));
    Strings shown;
    for (int i = 0; i < 4; ++i) {
        // Two steps of 0.05 s make one animation frame.
        Frames(2, 0.05f);
        shown.push_back(sprite->spriteName);
    }
    EXPECT_EQ(shown, (Strings{"walk_2", "walk_3", "walk_1", "walk_2"}));
    animation->loop = false;
    // Time for five advances, but from walk_2 one reaches the last frame and it stays there.
    Frames(10, 0.05f);
    EXPECT_EQ(sprite->spriteName, "walk_3");
}

}  // namespace
