/*
 * Checks the clip previewer by running frames and faking key presses, then reading the graph and
 * output it drives. The fixture puts an animator and a previewer with three clips on one model.
 * Clips go in before any frame runs, so a test can still change the list before the previewer
 * first acts on it.
 */
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"
#include "ui/animation/AnimationController.h"

namespace {

using engine::Input;
using engine::KeyCode;

class ClipPreviewer : public testsupport::WorldTest {
protected:
    ClipPreviewer() {
        engine::GameObject* model = engine::GameObject::Create("hero");
        animator = model->AddComponent<engine::Animator>();
        previewer = model->AddComponent<AnimationController>();
        for (const char* name : {"idle", "walk", "attack"}) previewer->clips.push_back(std::make_shared<engine::AnimationClip>(name, 1.0f));
    }
    // Key state is static and would carry over into the next test.
    ~ClipPreviewer() override { Input::Reset(); }

    // One frame with the key pressed, then one with it released.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    std::string Playing() const { return previewer->playableOutput.GetSourcePlayable().clip()->name(); }

    engine::Animator* animator = nullptr;
    AnimationController* previewer = nullptr;
};

TEST_F(ClipPreviewer, PlaysTheFirstClipOnTheModelsAnimatorInGameTime) {
    Frames(1);
    EXPECT_TRUE(previewer->playableGraph.IsPlaying());
    EXPECT_EQ(previewer->playableGraph.GetTimeUpdateMode(), engine::DirectorUpdateMode::GameTime);
    EXPECT_EQ(previewer->playableOutput.name(), "hero Animation");
    EXPECT_EQ(previewer->playableOutput.target(), animator);
    EXPECT_EQ(Playing(), "idle");
    previewer->setEnabled(false);
    EXPECT_FALSE(previewer->playableGraph.IsValid()) << "switched off, the graph is destroyed";
}

TEST_F(ClipPreviewer, ArrowsStepThroughTheListBothWaysAndSpaceRestarts) {
    Frames(1);
    // Of indexes 0 to 2, up takes 0 to 2, down takes 2 back to 0, and the next down gives 1, which
    // is walk.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Playing(), "attack") << "up on the first wraps to the last";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Playing(), "idle") << "down on the last wraps to the first";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Playing(), "walk");
    // The count is taken after the steps, as they may have made playables too; the restart must
    // then add exactly one, and two frames without a key none.
    const int made = previewer->playableGraph.playableCount();
    Press(KeyCode::Space);
    EXPECT_EQ(Playing(), "walk");
    EXPECT_EQ(previewer->playableGraph.playableCount(), made + 1) << "a restart makes a new playable";
    Frames(2);
    EXPECT_EQ(previewer->playableGraph.playableCount(), made + 1) << "a held or released key acts once";
}

TEST_F(ClipPreviewer, WithoutClipsNothingPlaysAndKeysDoNothing) {
    previewer->clips.clear();
    Frames(1);
    EXPECT_FALSE(previewer->playableOutput.GetSourcePlayable().clip());
    Press(KeyCode::DownArrow);
    // The index stays 0 since an empty list has nothing to step to.
    EXPECT_EQ(previewer->clipIndex, 0);
}

}  // namespace
