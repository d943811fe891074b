/*
 * Drives clip playback by stepping a test world frame by frame and reading each clip's state: its
 * time, its weight and whether it is enabled. Clips are added to an Animation component under a
 * name, started with Play or CrossFade, and then moved on only by Frames. A table of cases settles
 * what each wrap mode does at the end of a clip. The last fixture builds the component from a JSON
 * template instead and checks that copies start playing while the template itself stays still.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Time.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationState;
using engine::GameObject;
using engine::WrapMode;
using nlohmann::json;

// Clips here carry only a name, a length and a wrap mode; the tests look at timing, not at
// animated values.
std::shared_ptr<AnimationClip> clip(const std::string& name, float length, WrapMode mode = WrapMode::Default) {
    return std::make_shared<AnimationClip>(name, length, mode);
}

// Gives each test a fresh component with a looping clip of 1 s and a clip of 0.5 s that has no
// wrap mode of its own and so plays once.
class LegacyClips : public testsupport::WorldTest {
protected:
    void SetUp() override {
        animation = GameObject::Create("hero")->AddComponent<Animation>();
        animation->AddClip(clip("idle", 1, WrapMode::Loop), "idle");
        animation->AddClip(clip("attack", 0.5f), "attack");
    }
    // Dereferences the lookup without a check, so pass only names of clips that the component
    // holds at that moment.
    AnimationState& State(const char* name) { return *animation->GetState(name); }

    Animation* animation = nullptr;
};

TEST_F(LegacyClips, AClipThatPlaysOnceStopsRewoundAtItsEnd) {
    ASSERT_TRUE(animation->Play("attack"));
    // Three frames of 0.125 s reach 0.375 s, which is 0.75 of the 0.5 s clip. The fourth lands
    // exactly on the end, and these steps add up without rounding, so the clip must stop on that
    // very frame.
    Frames(3, 0.125f);
    EXPECT_TRUE(animation->IsPlaying("attack"));
    EXPECT_FLOAT_EQ(State("attack").time, 0.375f);
    EXPECT_FLOAT_EQ(State("attack").normalizedTime(), 0.75f);
    Frames(1, 0.125f);
    EXPECT_FALSE(animation->IsPlaying("attack"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(State("attack").time, 0);
}

TEST_F(LegacyClips, PlayStopsTheOthersAndStopRewindsEverything) {
    animation->Play("idle");
    Frames(10);
    animation->Play("attack");
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(State("idle").time, 0);
    EXPECT_FLOAT_EQ(State("attack").weight, 1);
    Frames(5);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(State("attack").time, 0);
    // An unknown name is no error: Play returns false, and CrossFade, which gives no result here,
    // leaves everything stopped.
    EXPECT_FALSE(animation->Play("missing"));
    animation->CrossFade("missing", 0.2f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyClips, CrossFadeBlendsOverItsLengthThenStopsTheOldClip) {
    animation->Play("idle");
    Frames(5);
    // Frames last 0.02 s by default, so five of them are 0.1 s of the 0.2 s fade and each weight
    // stands at one half; five more end the fade.
    animation->CrossFade("attack", 0.2f);
    Frames(5);  // halfway through the fade
    EXPECT_NEAR(State("idle").weight, 0.5f, 1e-4f);
    EXPECT_NEAR(State("attack").weight, 0.5f, 1e-4f);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    Frames(5);
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(State("attack").weight, 1);
    EXPECT_NEAR(State("attack").time, 0.2f, 1e-4f) << "the faded-in clip runs from the start of the fade";
}

struct WrapCase {
    const char* name;
    WrapMode mode;
    float speed;
    float startTime;
    float seconds;
    bool playingAfter;
    float timeAfter;
};

std::ostream& operator<<(std::ostream& os, const WrapCase& c) { return os << c.name; }

class WrapModes : public testsupport::WorldTest, public ::testing::WithParamInterface<WrapCase> {};

// A 1 s clip advanced by 0.1 s frames.
TEST_P(WrapModes, DecideWhatHappensAtTheEnd) {
    const WrapCase& c = GetParam();
    auto* animation = GameObject::Create("model")->AddComponent<Animation>();
    animation->AddClip(clip("clip", 1, c.mode), "clip");
    animation->Play("clip");
    AnimationState& state = *animation->GetState("clip");
    // Speed and start time are written straight to the state after Play, so the frames below run
    // from these values.
    state.speed = c.speed;
    state.time = c.startTime;
    // Adding 0.5 before the cast rounds to the nearest frame count. A value such as 1.3f times 10
    // may fall just under 13, and plain truncation would then lose a frame.
    Frames(static_cast<int>(c.seconds * 10 + 0.5f), 0.1f);
    EXPECT_EQ(state.enabled, c.playingAfter);
    EXPECT_NEAR(state.time, c.timeAfter, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    LegacyClips, WrapModes,
    ::testing::Values(WrapCase{"OnceEnds", WrapMode::Once, 1, 0, 1.1f, false, 0},
                      WrapCase{"DefaultPlaysOnce", WrapMode::Default, 1, 0, 1.2f, false, 0},
                      WrapCase{"LoopWraps", WrapMode::Loop, 1, 0, 1.3f, true, 0.3f},
                      WrapCase{"LoopBackwardsWraps", WrapMode::Loop, -1, 0.5f, 0.7f, true, 0.8f},
                      WrapCase{"ReverseOnceEndsAtTheStart", WrapMode::Once, -1, 0.5f, 0.6f, false, 0},
                      WrapCase{"ClampForeverHoldsTheEnd", WrapMode::ClampForever, 1, 0, 2, true, 1},
                      WrapCase{"PingPongKeepsPlaying", WrapMode::PingPong, 1, 0, 1.5f, true, 1.5f},
                      WrapCase{"SpeedZeroHolds", WrapMode::Once, 0, 0.4f, 3, true, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// With length 0 the normalised time would be 0 / 0 and a loop would wrap by zero; both must give
// plain 0 instead.
TEST_F(LegacyClips, AClipOfNoLengthHasNormalisedTimeZeroAndEndsAtOnce) {
    animation->AddClip(clip("blink", 0), "blink");
    animation->Play("blink");
    EXPECT_FLOAT_EQ(State("blink").normalizedTime(), 0);
    Frames(1);
    EXPECT_FALSE(animation->IsPlaying("blink"));
    animation->AddClip(clip("spin", 0, WrapMode::Loop), "spin");
    animation->Play("spin");
    Frames(1);
    EXPECT_FLOAT_EQ(State("spin").time, 0);
}

// Records the clip's time where scripts would read it.
class TimeProbe : public engine::ScriptBehaviour {
public:
    Animation* animation = nullptr;
    std::vector<float> seen;
    // Reads the state through the name on each call, so the clip "idle" must stay on the component
    // while the probe runs.
    void Update() override { seen.push_back(animation->GetState("idle")->time); }
    void LateUpdate() override { seen.push_back(animation->GetState("idle")->time); }
};

TEST_F(LegacyClips, ClipsAdvanceInScaledTimeBetweenUpdateAndLateUpdate) {
    auto* probe = animation->gameObject()->AddComponent<TimeProbe>();
    probe->animation = animation;
    animation->Play("idle");
    engine::Time::setTimeScale(0.5f);
    Frames(2, 0.1f);
    engine::Time::setTimeScale(1);
    // Two frames leave the order Update, LateUpdate, Update, LateUpdate. Each frame adds 0.1 * 0.5
    // = 0.05 s, which shows first in LateUpdate, so the second Update still reads the value of the
    // first LateUpdate.
    ASSERT_EQ(probe->seen.size(), 4u);
    EXPECT_NEAR(probe->seen[0], 0, 1e-5f);
    EXPECT_NEAR(probe->seen[1], 0.05f, 1e-5f);
    EXPECT_NEAR(probe->seen[2], 0.05f, 1e-5f);
    EXPECT_NEAR(probe->seen[3], 0.1f, 1e-5f);
    animation->setEnabled(false);
    Frames(3, 0.1f);
    EXPECT_NEAR(State("idle").time, 0.1f, 1e-5f) << "a switched-off component holds";
}

TEST_F(LegacyClips, SettingTheDefaultClipHoldsItUnderItsName) {
    animation->setClip(clip("walk", 2));
    // Two clips come from SetUp and the default clip joins them as the third. Play without a name
    // then starts that default.
    EXPECT_EQ(animation->clipCount(), 3);
    ASSERT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("walk"));
    animation->RemoveClip("walk");
    EXPECT_EQ(animation->GetClip("walk"), nullptr);
    // Removing a clip also drops its state, and the states left keep their order, with "idle"
    // first.
    ASSERT_EQ(animation->states().size(), 2u);
    EXPECT_EQ(animation->states()[0]->name(), "idle");
}

// A template's clip player: the component's wrap mode applies to clips without one, and the
// default clip starts when the copy comes on.
class ClipTemplates : public testsupport::WorldTest {
protected:
    void SetUp() override { engine::RegisterKitComponents(); }
    // Builds a template with one Animation component from the given fields. It returns null when
    // the fields are refused, and the reason then goes to why if the caller passed one.
    std::shared_ptr<engine::GameObjectTemplate> Make(const json& fields, std::string* why = nullptr) {
        const json root = {{"name", "fx"}, {"components", {{{"type", "Animation"}, {"fields", fields}}}}};
        // Stands in for a bundle: clip references resolve by name to the fixture's two clips, and
        // other names give null. The kind asked for is not looked at.
        const auto lookup = [this](const std::string& name, const engine::AssetType&) -> std::shared_ptr<engine::Asset> {
            return name == "spin" ? spin : name == "pulse" ? pulse : nullptr;
        };
        return engine::GameObjectTemplate::FromJson("fx", root, lookup, why);
    }
    static json Ref(const char* name) { return {{"asset", name}, {"kind", "AnimationClip"}}; }

    // This clip has no wrap mode, so it takes the component's, while the next one brings its own.
    // The pair tells the two rules apart.
    std::shared_ptr<AnimationClip> spin = clip("spin", 1);
    std::shared_ptr<AnimationClip> pulse = clip("pulse", 1, WrapMode::Once);
};

TEST_F(ClipTemplates, CarryTheDefaultClipWrapModeAndAutomaticPlay) {
    const auto tmpl = Make({{"wrapMode", "Loop"}, {"clip", Ref("spin")}, {"clips", {Ref("pulse")}}});
    ASSERT_TRUE(tmpl);
    Animation* copy = engine::Instantiate(*tmpl->root())->GetComponent<Animation>();
    ASSERT_NE(copy, nullptr);
    // Nothing has called Play; the copy started its default clip by itself when it was
    // instantiated.
    EXPECT_TRUE(copy->IsPlaying("spin"));
    EXPECT_TRUE(copy->GetState("spin")->isLooping());
    EXPECT_FALSE(copy->GetState("pulse")->isLooping()) << "the clip's own mode wins";
    Frames(1);
    EXPECT_FALSE(tmpl->root()->GetComponent<Animation>()->GetState("spin")->enabled) << "the template never plays";

    // Without automatic play the copy still has its default clip but waits for a call to Play.
    const auto still = Make({{"clip", Ref("spin")}, {"playAutomatically", false}});
    ASSERT_TRUE(still);
    EXPECT_FALSE(engine::Instantiate(*still->root())->GetComponent<Animation>()->isPlaying());
}

TEST_F(ClipTemplates, RefuseAnUnknownWrapMode) {
    std::string why;
    EXPECT_FALSE(Make({{"wrapMode", "Sometimes"}}, &why));
    // The reason has to name the field at fault, so that whoever edits the template can find it.
    EXPECT_NE(why.find("wrapMode"), std::string::npos) << why;
}

}  // namespace
