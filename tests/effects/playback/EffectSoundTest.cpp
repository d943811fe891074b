/*
 * Checks how an effect's controller starts, replaces and stops its sound in the shared sound pool.
 * PlaySound takes path, volume and loop from the controller and keeps the playing slot in
 * audioInfo, through which later calls reach it. Tests therefore compare audioInfo with the slots
 * that are actually playing.
 */
#include <memory>
#include <ostream>
#include <string>

#include "audio/SoundSettings.h"
#include "tests/effects/PlaybackFixture.h"

namespace {

using audiofixture::kClick;
using audiofixture::kHit;

class EffectSound : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        fx = MakeEffect();
    }
    ParticleController& c() { return *fx.controller; }
    // Long enough for the pool's filter against a clip played twice in a row.
    void LetTheClipPlayAgain() { Frames(5); }

    Effect fx;
};

struct KindCase {
    const char* name;
    SoundType type;
    float pitch;
    bool followsEffect;
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }

class SoundKinds : public EffectSound, public ::testing::WithParamInterface<KindCase> {};

// The effect runs at speed 2.
TEST_P(SoundKinds, DecidePitchAndWhetherTheSoundFollowsTheEffect) {
    // Speed 2 doubles the pitch except for the two KEEP kinds, which stay at 1. The battle kinds
    // get the effect's transform to follow; the others have none.
    const KindCase& p = GetParam();
    c().type = static_cast<int>(p.type);
    c().UpdateSpeed(2);
    c().PlaySound();
    const auto sound = SlotPlaying(kHit);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->Pitch, p.pitch);
    EXPECT_EQ(sound->PlayObj.get(), p.followsEffect ? fx.root->transform() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(EffectPlayback, SoundKinds,
                         ::testing::Values(KindCase{"Plain", SoundType::NONE, 2, false},
                                           KindCase{"UiKeep", SoundType::UI_KEEP, 1, false},
                                           KindCase{"BattleKeep", SoundType::BATTLE_KEEP, 1, true},
                                           KindCase{"Battle", SoundType::BATTLE, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectSound, ARestartStopsTheLoopingSoundItReplaces) {
    c().loop = true;
    c().Restart();
    const auto first = c().audioInfo;
    ASSERT_NE(first, nullptr);
    // Without this pause the pool would filter out the second start of the same clip, and there
    // would be no replacement to look at.
    LetTheClipPlayAgain();
    c().Restart();
    ASSERT_NE(c().audioInfo, nullptr);
    EXPECT_NE(c().audioInfo, first);
    // A stopped sound fades before its slot is free, so the count is taken some frames later. Two
    // slots here would mean that the first loop had lost its owner and kept running.
    Frames(15);
    EXPECT_EQ(SlotsPlaying(kHit), 1) << "the first sound faded out";
    c().StopSound();
    Frames(15);
    EXPECT_EQ(SlotsPlaying(kHit), 0) << "the sound that replaced it still stops";
}

TEST_F(EffectSound, TheDescriptionIsTakenOnceAndNothingPlaysWithSoundOff) {
    auto described = std::make_shared<ClipInfo>();
    described->Path = kClick;
    described->Volume = 0.5f;
    described->Loop = true;
    described->Priority = 3;
    described->DelaySecond = 0.25f;
    c().SetAudioInfo(described);
    auto other = std::make_shared<ClipInfo>();
    other->Path = kHit;
    // The first description stays in force, so path, loop, priority and delay below are those of
    // the click and not of the hit.
    c().SetAudioInfo(other);
    EXPECT_EQ(c().audioPath, kClick);
    EXPECT_EQ(c().AudioInfo(), described);
    EXPECT_TRUE(c().loop);
    EXPECT_EQ(c().priority, 3);
    ASSERT_TRUE(c().delaySecond.has_value());
    EXPECT_FLOAT_EQ(*c().delaySecond, 0.25f);
    c().PauseSound();
    c().StopSound();
    EXPECT_EQ(c().audioInfo, nullptr) << "the description is no slot: stopping it only lets it go";

    // With sound off PlaySound leaves audioInfo null, and pausing or resuming has to cope with
    // that. Once sound is back on, the click plays at volume 0.5, so the settings outlast the
    // dropped description.
    manager().StoreSoundOn(false);
    c().PlaySound();
    EXPECT_EQ(c().audioInfo, nullptr);
    c().PauseSound();
    c().ResumeSound();
    manager().StoreSoundOn(true);
    c().PlaySound();
    const auto sound = SlotPlaying(kClick);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->Volume, 0.5f);
    EXPECT_TRUE(sound->Loop);
}

}  // namespace
