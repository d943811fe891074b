// Playback of baked clips on a soldier, over a cache filled by hand: model 99 has a moving clip
// of a chosen length and an idle clip of 6 samples; model 98 has a moving clip only.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "battle/crowds/SheetAnimInfo.h"
#include "battle/crowds/SheetAnimMesh.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Mesh;

constexpr std::uint16_t kWithIdle = 99;
constexpr std::uint16_t kNoIdle = 98;

// Names count from 1 while the list counts from 0, so stepIndex 1 shows the first mesh, called
// "moving1" for a moving clip.
std::shared_ptr<const AnimInfo> Clip(const std::string& name, int count) {
    auto meshes = std::make_shared<SheetMeshList>();
    for (int i = 1; i <= count; ++i) meshes->push_back(std::make_shared<Mesh>(name + std::to_string(i)));
    auto info = std::make_shared<AnimInfo>();
    info->animMesh = meshes;
    info->keyframeCount = count;
    // The length counts the steps between samples: 10 samples make 9 steps, and a single sample
    // has length 0.
    info->animLength = static_cast<float>(count - 1) * SheetAnimInfo::SAMPLE_RATE;
    return info;
}

class Playback : public testsupport::WorldTest {
protected:
    // The fixed seed makes random starts repeat from run to run, which the test of their lowest
    // and highest values relies on.
    void SetUp() override { engine::Random::InitState(11); }
    // The cache outlives each test, so clips left in it would turn up in the next one.
    void TearDown() override { SheetAnimInfo::Instance().DestroyAllMeshes(); }

    // Writes both maps: animList holds the clip and meshList marks the model as present. Baking
    // the same model and clip again replaces the earlier one.
    void Bake(std::uint16_t model, ESheetMeshAnim anim, int count) {
        SheetAnimInfo::Instance().animList[SheetAnimInfo::KeyOf(anim, model)] =
            Clip(anim == ESheetMeshAnim::IDLE ? "idle" : "moving", count);
        SheetAnimInfo::Instance().meshList[model] = 1;
    }
    // Sets by hand the fields that playback needs and leaves out Init, so no model files are
    // loaded.
    SheetAnimMesh* Soldier(std::uint16_t model) {
        engine::GameObject* object = engine::GameObject::Create("soldier");
        auto* soldier = object->AddComponent<SheetAnimMesh>();
        soldier->meshShower = object->AddComponent<engine::MeshFilter>();
        soldier->modelID = model;
        soldier->animNotify = [this](ESheetMeshAnim anim) { notified = anim; };
        return soldier;
    }
    // The shown mesh's name: the clip and the 1-based sample.
    static std::string Shown(const SheetAnimMesh& soldier) {
        const auto& mesh = soldier.meshShower->sharedMesh;
        return mesh ? mesh->name() : "none";
    }

    // Stays empty until the callback runs, so a test can tell no notification from one for a
    // particular clip.
    std::optional<ESheetMeshAnim> notified;
};

struct UpdateCase {
    std::string name;
    int count, startStep;
    float timer, dt, speed;
    ESAWrapMode mode;
    bool paused, hasIdle;
    int step;           // -1: not checked
    std::string shown;
    std::optional<ESheetMeshAnim> notify;
    bool playing;
    friend void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateTable : public Playback, public ::testing::WithParamInterface<UpdateCase> {};

// A step lasts 0.025 seconds of timer, and the frame's time is multiplied by the speed first.
// oneStep has 0.01 + 0.02 = 0.03 and moves once; longFrameSkipsSamples has 0.11, which holds four
// whole steps, and goes from sample 1 to 5.
TEST_P(UpdateTable, AdvancesWrapsAndNotifiesAsTheTimerSays) {
    const UpdateCase& c = GetParam();
    const std::uint16_t model = c.hasIdle ? kWithIdle : kNoIdle;
    Bake(model, ESheetMeshAnim::MOVING, c.count);
    if (c.hasIdle) Bake(model, ESheetMeshAnim::IDLE, 6);
    SheetAnimMesh* soldier = Soldier(model);
    // PlayAnim refuses a clip it takes to be playing already, so the flag is cleared to make sure
    // this call starts it.
    soldier->isPlaying = false;
    ASSERT_TRUE(soldier->PlayAnim(ESheetMeshAnim::MOVING, c.mode, false, false));
    EXPECT_EQ(Shown(*soldier), "moving1");
    // The overrides come after PlayAnim because starting a clip sets the index to 1 and the timer
    // to 0.
    soldier->stepIndex = c.startStep;
    soldier->animTimer = c.timer;
    soldier->speed = c.speed;
    soldier->pause = c.paused;
    Frames(1, c.dt);
    // The cases that reach the clip's end leave the index open and check the shown mesh instead.
    if (c.step >= 0) {
        EXPECT_EQ(soldier->stepIndex, c.step);
    }
    EXPECT_EQ(Shown(*soldier), c.shown);
    EXPECT_EQ(notified, c.notify);
    EXPECT_EQ(soldier->isPlaying, c.playing);
}

constexpr auto LOOP = ESAWrapMode::LOOP;
constexpr auto ONCE = ESAWrapMode::ONCE;
constexpr auto DEFAULT = ESAWrapMode::DEFAULT;
constexpr auto MOVING = ESheetMeshAnim::MOVING;

// Past the end a loop takes the index modulo the sample count. loopWrapsPastTheEnd goes 9 + 2 =
// 11, and 11 mod 10 is 1. loopJumpOfTwoClipsLandsOnTheModulo goes 1 + 12 = 13, and 13 mod 5 is 3.
// loopModuloOfZeroIsOne goes 1 + 11 = 12, and 12 mod 4 is 0, which is no valid sample and becomes
// 1. ONCE and DEFAULT notify on reaching the end; LOOP does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateTable,
    ::testing::Values(
        UpdateCase{"belowOneStepWaits", 10, 1, 0, 0.02f, 1, LOOP, false, true, 1, "moving1", std::nullopt, true},
        UpdateCase{"oneStep", 10, 1, 0.01f, 0.02f, 1, LOOP, false, true, 2, "moving2", std::nullopt, true},
        UpdateCase{"doubleSpeedReachesAStepSooner", 10, 1, 0, 0.02f, 2, LOOP, false, true, 2, "moving2", std::nullopt, true},
        UpdateCase{"speedZeroStays", 10, 1, 0, 0.1f, 0, LOOP, false, true, 1, "moving1", std::nullopt, true},
        UpdateCase{"pausedStays", 10, 1, 0, 0.1f, 1, LOOP, true, true, 1, "moving1", std::nullopt, true},
        UpdateCase{"longFrameSkipsSamples", 10, 1, 0, 0.11f, 1, LOOP, false, true, 5, "moving5", std::nullopt, true},
        UpdateCase{"loopWrapsPastTheEnd", 10, 9, 0, 0.06f, 1, LOOP, false, true, 1, "moving1", std::nullopt, true},
        UpdateCase{"loopJumpOfTwoClipsLandsOnTheModulo", 5, 1, 0, 0.31f, 1, LOOP, false, true, 3, "moving3", std::nullopt, true},
        UpdateCase{"loopModuloOfZeroIsOne", 4, 1, 0, 0.29f, 1, LOOP, false, true, 1, "moving1", std::nullopt, true},
        UpdateCase{"onceInsideTheClipGoesOn", 10, 5, 0, 0.03f, 1, ONCE, false, true, 6, "moving6", std::nullopt, true},
        UpdateCase{"onceStopsOnTheLastSample", 10, 9, 0, 0.06f, 1, ONCE, false, true, -1, "moving10", MOVING, false},
        UpdateCase{"defaultHandsOverToIdle", 10, 9, 0, 0.06f, 1, DEFAULT, false, true, -1, "idle1", MOVING, true},
        UpdateCase{"defaultWithoutIdleStopsOnTheLastSample", 10, 9, 0, 0.06f, 1, DEFAULT, false, false, -1, "moving10",
                   MOVING, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Playback, PlayingTheClipAlreadyPlayingChangesNothingUnlessForced) {
    Bake(kWithIdle, ESheetMeshAnim::MOVING, 10);
    Bake(kWithIdle, ESheetMeshAnim::IDLE, 6);
    SheetAnimMesh* soldier = Soldier(kWithIdle);
    soldier->isPlaying = false;
    ASSERT_TRUE(soldier->PlayAnim(MOVING, LOOP, false, false));
    soldier->stepIndex = 7;
    soldier->animTimer = 0.01f;
    // The same clip in the same mode is refused, and the index and timer show that the running
    // playback was not touched.
    EXPECT_FALSE(soldier->PlayAnim(MOVING, LOOP, false, false));
    EXPECT_EQ(soldier->stepIndex, 7);
    EXPECT_EQ(soldier->animTimer, 0.01f);
    EXPECT_TRUE(soldier->PlayAnim(MOVING, LOOP, false, true));
    EXPECT_EQ(soldier->stepIndex, 1);
    EXPECT_EQ(soldier->animTimer, 0);
    EXPECT_EQ(Shown(*soldier), "moving1");
    // Another mode of the same clip starts it again.
    soldier->stepIndex = 7;
    EXPECT_TRUE(soldier->PlayAnim(MOVING, ONCE, false, false));
    EXPECT_EQ(soldier->stepIndex, 1);
    EXPECT_EQ(soldier->playMode, ONCE);
    // A clip the model lacks stops the soldier where it is.
    EXPECT_TRUE(soldier->PlayAnim(ESheetMeshAnim::VICTORY, LOOP, false, false));
    EXPECT_FALSE(soldier->isPlaying);
    EXPECT_EQ(soldier->curAnim, MOVING);
}

TEST_F(Playback, ARandomStartLiesInTheClipsFirstHalfAndIsTheFirstSampleForShortClips) {
    struct Case {
        int count, highest;
    };
    // The start is drawn from 1 up to, but not including, half the count: 121 / 2 = 60 gives at
    // most 59, and 10 / 2 = 5 gives at most 4. For 3, 2 and 1 samples that range is empty and the
    // start falls back to 1.
    for (const Case& c : {Case{121, 59}, Case{10, 4}, Case{3, 1}, Case{2, 1}, Case{1, 1}}) {
        Bake(kWithIdle, ESheetMeshAnim::MOVING, c.count);
        SheetAnimMesh* soldier = Soldier(kWithIdle);
        int lowest = c.count, highest = 0;
        // With 59 possible starts, 200 draws miss a given end about once in thirty runs. The seed
        // keeps the result fixed, so changing it or the number of draws can make this fail.
        for (int i = 0; i < 200; ++i) {
            soldier->isPlaying = false;
            soldier->PlayAnim(MOVING, LOOP, true, false);
            lowest = std::min(lowest, soldier->stepIndex);
            highest = std::max(highest, soldier->stepIndex);
        }
        EXPECT_EQ(lowest, 1) << c.count;
        EXPECT_EQ(highest, c.highest) << c.count;
        // The first mesh is shown at once; the random index takes effect with the next step.
        EXPECT_EQ(Shown(*soldier), "moving1") << c.count;
    }
}

TEST_F(Playback, SamplingByHandShowsTheSampleAtThatTimeFromTheStartEveryTime) {
    Bake(kWithIdle, ESheetMeshAnim::MOVING, 10);
    SheetAnimMesh* soldier = Soldier(kWithIdle);
    soldier->isPlaying = false;
    ASSERT_TRUE(soldier->PlayAnim(MOVING, LOOP, false, false));
    // The clip was playing: the first call goes on from where it stood.
    soldier->stepIndex = 2;
    // 0.11 seconds are four steps, here counted from sample 2.
    soldier->SampleAnimation(MOVING, 0.11f);
    EXPECT_EQ(Shown(*soldier), "moving6");
    for (int i = 0; i < 3; ++i) {
        // The call before left the clip stopped, so each of these starts again from sample 1 and
        // lands on 5. Without that restart the results would creep forward.
        soldier->SampleAnimation(MOVING, 0.11f);
        EXPECT_EQ(Shown(*soldier), "moving5") << i;
        EXPECT_FALSE(soldier->isPlaying);
    }
    // Past the end it wraps as a loop would.
    soldier->SampleAnimation(MOVING, 0.31f);
    EXPECT_EQ(Shown(*soldier), "moving3");
    // Sampling leaves the clip stopped, so passing frames do not move it on.
    Frames(5);
    EXPECT_EQ(Shown(*soldier), "moving3");
}

TEST_F(Playback, ADestroyedSoldierDropsItsClipItsMeshAndItsCallback) {
    Bake(kWithIdle, ESheetMeshAnim::MOVING, 10);
    SheetAnimMesh* soldier = Soldier(kWithIdle);
    soldier->isPlaying = false;
    soldier->PlayAnim(MOVING, LOOP, false, false);
    // This copy keeps the list alive after the soldier lets go, so the drop of exactly one owner
    // can be counted.
    const auto meshes = soldier->curAnimMesh;
    const auto held = meshes.use_count();
    // Fetched beforehand, so the filter can still be reached whatever OnDestroy does to the
    // soldier's own reference.
    engine::MeshFilter* filter = soldier->meshShower.get();
    // Called directly, so the object and its filter still exist for the checks that follow.
    soldier->OnDestroy();
    EXPECT_EQ(soldier->curAnimMesh, nullptr);
    EXPECT_EQ(meshes.use_count(), held - 1);
    EXPECT_EQ(filter->sharedMesh, nullptr);
    EXPECT_FALSE(static_cast<bool>(soldier->animNotify));
}

}  // namespace
