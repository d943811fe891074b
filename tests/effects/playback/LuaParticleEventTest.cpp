/*
 * Checks the timer that reports the end of an effect, in two halves. WorkOutTotalTime derives a
 * duration from the systems and clips below the object; the frame update then counts towards
 * mTotalTime and calls the callback with the effect's object. SetComplete, Reset, Pause,
 * UpdateSpeed and switching the component on or off change that count, and the tests follow it in
 * frames of 0.125 s.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "tests/effects/PlaybackFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;

// Systems of the given durations, each below the previous one ("a/b/c"), under the timer's
// object; a system on the object itself lasts 100 s and is never counted.
struct TotalCase {
    const char* name;
    std::vector<float> nested;
    std::vector<float> siblings;
    float clip;
    bool ui;
    float total;
};

std::ostream& operator<<(std::ostream& os, const TotalCase& c) { return os << c.name; }

class FinishTime : public testsupport::WorldTest, public ::testing::WithParamInterface<TotalCase> {};

engine::ParticleSystem* system(GameObject& object, float duration) {
    auto* ps = object.AddComponent<engine::ParticleSystem>();
    ps->main.duration = duration;
    return ps;
}

TEST_P(FinishTime, StretchesTheLongestSystemAndTakesLongerClips) {
    const TotalCase& p = GetParam();
    GameObject* root = GameObject::Create("fx");
    // If this system were counted, its 100 s would outweigh everything below the root, so a
    // correct total proves that it is left out.
    if (!p.ui) system(*root, 100);
    engine::Transform* parent = root->transform();
    for (float duration : p.nested) {
        GameObject* child = GameObject::Create("n", parent);
        system(*child, duration);
        parent = child->transform();
    }
    for (float duration : p.siblings) system(*GameObject::Create("s", root->transform()), duration);
    if (p.clip > 0) {
        auto* clips = GameObject::Create("clips", root->transform())->AddComponent<engine::Animation>();
        clips->AddClip(std::make_shared<engine::AnimationClip>("c", p.clip), "c");
    }
    auto* finish = root->AddComponent<LuaParticleEvent>();
    finish->isUseUI = p.ui;
    // The totals fit a running value that a longer duration d replaces with 2d + 3.6. Durations 1
    // then 4 give 5.6, which 4 does not exceed; 4 then 1 give 11.6. With 0.5 and 5 nested before a
    // sibling of 6 the value goes to 4.6, then 13.6, and 6 changes nothing. A clip of 7 s beats
    // 5.6 and is taken as it is.
    EXPECT_FLOAT_EQ(finish->WorkOutTotalTime(), p.total);
}

INSTANTIATE_TEST_SUITE_P(
    EffectPlayback, FinishTime,
    ::testing::Values(TotalCase{"ShortThenLong", {1, 4}, {}, 0, false, 5.6f},
                      TotalCase{"LongThenShort", {4, 1}, {}, 0, false, 11.6f},
                      TotalCase{"ChildrenBeforeLaterSiblings", {0.5f, 5}, {6}, 0, false, 13.6f},
                      TotalCase{"ALongerClipRaisesIt", {1}, {}, 7, false, 7},
                      TotalCase{"NothingBelow", {}, {}, 0, false, 0},
                      TotalCase{"UiTakesTheFirstSystemBelow", {1.5f, 4}, {}, 9, true, 1.5f},
                      TotalCase{"UiWithoutSystems", {}, {}, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class FinishTimer : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        fx = MakeEffect();
        finish = fx.root->AddComponent<LuaParticleEvent>();
        // Set before the first frame, so the timer keeps 0.5 s, four frames of 0.125 s, and does
        // not work out a total from the effect.
        finish->mTotalTime = 0.5f;
        finish->SetComplete([this](GameObject* object) { ends.push_back(object); });
    }
    Effect fx;
    LuaParticleEvent* finish = nullptr;
    std::vector<GameObject*> ends;
};

TEST_F(FinishTimer, CallsBackOnceWithTheEffectWhenItsTimeHasPassed) {
    Frames(3, 0.125f);
    EXPECT_TRUE(ends.empty());
    // A direct call neither marks the timer as done nor restarts it: after 0.375 s one more frame
    // reaches 0.5 and calls back again.
    finish->Execute();
    EXPECT_EQ(ends.size(), 1u) << "Execute calls at once";
    Frames(1, 0.125f);
    ASSERT_EQ(ends.size(), 2u) << "and the count still completes";
    EXPECT_EQ(ends.back(), fx.root);
    EXPECT_TRUE(finish->didComplete);
    Frames(8, 0.125f);
    EXPECT_EQ(ends.size(), 2u);
    // Reset starts the count from zero and keeps the callback, so four more frames give the third
    // call.
    finish->Reset();
    Frames(4, 0.125f);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(FinishTimer, CountsPausedScaledUnscaledAndAtItsSpeed) {
    finish->Pause(true);
    Frames(8, 0.125f);
    EXPECT_TRUE(ends.empty());
    finish->Pause(false);
    // At half speed a frame counts 0.0625 s: seven make 0.4375 and the eighth reaches 0.5. The
    // result also shows that the eight paused frames added nothing.
    finish->UpdateSpeed(0.5f);
    Frames(7, 0.125f);
    EXPECT_TRUE(ends.empty());
    Frames(1, 0.125f);
    EXPECT_EQ(ends.size(), 1u);

    finish->Reset();
    finish->UpdateSpeed(1);
    engine::Time::setTimeScale(0);
    Frames(4, 0.125f);
    EXPECT_EQ(ends.size(), 1u) << "scaled time stands still";
    finish->UnscaledTime = true;
    Frames(4, 0.125f);
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(FinishTimer, SwitchedOffForgetsItsCallbackUntilTheControllerSwitchesItOn) {
    Frames(2, 0.125f);
    // Switching off drops the callback but not the ability to count: the timer still runs to
    // didComplete, just without telling anyone.
    finish->setEnabled(false);
    finish->setEnabled(true);
    Frames(8, 0.125f);
    EXPECT_TRUE(ends.empty()) << "the callback set before was lost";
    EXPECT_TRUE(finish->didComplete);

    finish->setEnabled(false);
    // InitState switches the component on again but cannot bring the callback back, so SetComplete
    // has to follow before the end is reported.
    fx.controller->InitState();
    EXPECT_TRUE(finish->enabled());
    finish->SetComplete([this](GameObject* object) { ends.push_back(object); });
    EXPECT_FALSE(finish->didComplete);
    Frames(4, 0.125f);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(FinishTimer, WithNothingToWaitForCompletesInItsFirstCountedFrame) {
    // No systems or clips give a total of zero, which the first frame already satisfies, so the
    // callback still comes and nobody waits forever.
    GameObject* bare = GameObject::Create("bare");
    auto* timer = bare->AddComponent<LuaParticleEvent>();
    int called = 0;
    timer->SetComplete([&](GameObject*) { ++called; });
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(finish->mTotalTime, 0.5f) << "a total set before the start is kept";
}

}  // namespace
