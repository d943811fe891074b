/*
 * Checks when a model's clip pairs fire, which pairs a clip change stops, where the model's speed
 * reaches, and how the sounds of a pair follow it. Restart makes a clip's pair the current one and
 * keeps the one before as the old pair; UpdateSpeed acts on these two. Delays count in model time,
 * so the speed stretches or shortens them. The sound tests call PlayClipPair directly and look at
 * the audio slots, so no clip change takes part in them.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "tests/effects/model/ModelFixture.h"

namespace {

using ModelAnimation = modelfixture::ModelTest;

using audiofixture::kHit;

// The delay is in model time, while dt, seconds and fires are in real time. A pair is thus due at
// delay / speed.
struct TimingCase {
    const char* name;
    const char* clip;
    float delay;
    float speed;
    float dt;
    float seconds;
    std::vector<float> fires;
};

// Lets a failing case be printed by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const TimingCase& c) { return os << c.name; }

class PairTiming : public modelfixture::ModelTest, public ::testing::WithParamInterface<TimingCase> {};

// Each pair fires in the frame that reaches its time.
TEST_P(PairTiming, FiresAfterItsDelayInModelTime) {
    const TimingCase& p = GetParam();
    auto pair = Recording(p.clip, p.delay);
    model->UpdateSpeed(p.speed);
    model->Restart(p.clip, false);
    // Adding 0.5 rounds to the nearest whole number: 1.5 / 0.05 may come out just under 30 in
    // floats, and plain truncation would drop a frame.
    Frames(static_cast<int>(p.seconds / p.dt + 0.5f), p.dt);
    // This has to be an ASSERT, as the loop indexes fired by the expected count.
    ASSERT_EQ(pair->fired.size(), p.fires.size());
    for (std::size_t i = 0; i < p.fires.size(); ++i) {
        // A due time of 0.25 with frames of 0.05 allows 0.25 up to 0.30: never early, and at most
        // one frame late. The 1e-4 absorbs summed float error.
        EXPECT_GE(pair->fired[i] + 1e-4f, p.fires[i]) << i;
        EXPECT_LT(pair->fired[i], p.fires[i] + p.dt + 1e-4f) << i;
    }
}

// At speed 2 a delay of 0.5 is due at 0.5 / 2 = 0.25 s. The looping clip repeats after 1 s, giving
// 0.3, 1.3 and 2.3; at half speed the first is 0.3 / 0.5 = 0.6 and the next follows 2 s later at
// 2.6, while 4.6 lies beyond the 3 s watched.
INSTANTIATE_TEST_SUITE_P(
    ModelAnimation, PairTiming,
    ::testing::Values(TimingCase{"HalfSecondAtDoubleSpeed", "attack", 0.5f, 2, 0.05f, 1.5f, {0.25f}},
                      TimingCase{"NeverAtSpeedZero", "attack", 0.5f, 0, 0.05f, 3, {}},
                      TimingCase{"OncePerPlayOnAClipThatEnds", "attack", 0.1f, 1, 0.05f, 3, {0.1f}},
                      TimingCase{"EveryLengthOnALoopingClip", "idle", 0.3f, 1, 0.05f, 2.5f, {0.3f, 1.3f, 2.3f}},
                      TimingCase{"LoopingAtHalfSpeed", "idle", 0.3f, 0.5f, 0.05f, 3, {0.6f, 2.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelAnimation, AClipsEffectsOutliveOneChangeWithoutInterruptionAndStopAtTheNext) {
    Effect a = EffectFor("attack");
    Effect b = EffectFor("walk");
    Effect c = EffectFor("idle");
    model->Restart("attack", false);
    Frames(1);
    EXPECT_TRUE(a.sparks->isPlaying());
    model->Restart("walk", false);
    Frames(1);
    EXPECT_TRUE(a.sparks->isPlaying()) << "the old clip's effects go on";
    EXPECT_TRUE(b.sparks->isPlaying());
    // The pair of "attack" is now two changes old and stops within this call, with no frame
    // needed, while "walk" becomes the old pair.
    model->Restart("idle", false);
    EXPECT_FALSE(a.sparks->isPlaying());
    EXPECT_TRUE(b.sparks->isPlaying());
    // The flag only decides about the current pair; the old one stops either way.
    model->Restart("attack", true);
    EXPECT_FALSE(b.sparks->isPlaying()) << "the pair before";
    EXPECT_FALSE(c.sparks->isPlaying()) << "and, interrupted, the current one";
}

TEST_F(ModelAnimation, SpeedReachesTheClipTheAnimatorAndTheCurrentAndOldPairsOnly) {
    auto* animator = hero->AddComponent<engine::Animator>();
    Effect a = EffectFor("attack");
    Effect b = EffectFor("walk");
    Effect shown = MakeEffect("display");
    auto display = std::make_shared<ParticleDelayPair>();
    display->particleConfig = shown.controller;
    model->displayParticles.push_back(display);
    model->Restart("attack", false);
    // Now "attack" is the old pair and "walk" the current one, so the speed below must reach both.
    model->Restart("walk", false);
    model->UpdateSpeed(0.5f);
    EXPECT_FLOAT_EQ(a.controller->mSpeed, 0.5f);
    EXPECT_FLOAT_EQ(b.controller->mSpeed, 0.5f);
    EXPECT_FLOAT_EQ(shown.controller->mSpeed, 1) << "display effects keep their own speed";
    EXPECT_FLOAT_EQ(clips->GetState("walk")->speed, 0.5f);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    model->Restart("idle", false);
    EXPECT_FLOAT_EQ(clips->GetState("idle")->speed, 0.5f) << "a new clip plays at the model's speed";
}

class SoundPairs : public modelfixture::ModelTest {
protected:
    std::shared_ptr<ClipParticlePair> WithSound(const std::string& clip, float delay = 0) {
        auto pair = std::make_shared<ClipParticlePair>(clip);
        auto description = std::make_shared<ClipInfo>();
        description->Path = kHit;
        // Looping keeps the sound in its slot until something stops it, so a slot count of 0
        // cannot come from the sound simply running out.
        description->Loop = true;
        description->DelaySecond = delay;
        // The second call brings two descriptions but must leave the single sound from the first,
        // so repeated setup cannot pile up sounds.
        pair->SetAudios({description});
        pair->SetAudios({description, description});
        model->clips.push_back(pair);
        return pair;
    }
};

TEST_F(SoundPairs, StartWithTheClipPairInEitherAudioModeAndPlayOnceUntilStopped) {
    for (auto mode : {AnimParticleController::AudioModeEnum::Normal, AnimParticleController::AudioModeEnum::Mute}) {
        auto pair = WithSound("attack");
        ASSERT_EQ(pair->audios.size(), 1u) << "sounds are built once";
        model->SetAudioMode(mode);
        model->PlayClipPair(pair, true);
        EXPECT_EQ(SlotsPlaying(kHit), 1) << static_cast<int>(mode);
        EXPECT_EQ(pair->audios[0]->clip, "attack");
        model->PlayClipPair(pair, false);
        EXPECT_EQ(SlotsPlaying(kHit), 1) << "not played again";
        pair->Stop();
        // The slot is checked only after some frames, which give the stopped sound time to leave
        // it.
        Frames(15);
        EXPECT_EQ(SlotsPlaying(kHit), 0);
        // The next mode adds a pair for the same clip, so the old one is removed first.
        model->clips.clear();
    }
}

TEST_F(SoundPairs, PauseBelowAHundredthOfSpeedAndResumeAboveIt) {
    auto pair = WithSound("attack");
    model->PlayClipPair(pair, true);
    const auto sound = SlotPlaying(kHit);
    ASSERT_NE(sound, nullptr);
    model->UpdateSpeed(0);
    EXPECT_TRUE(sound->IsPause);
    // The step from 0 to 0.005 is too small to act on, and lastSpeed stays at 0. The next change
    // is therefore measured from the last speed applied, not from the last one asked for.
    model->UpdateSpeed(0.005f);
    EXPECT_TRUE(sound->IsPause) << "a change of a hundredth or less does nothing";
    EXPECT_FLOAT_EQ(pair->audios[0]->lastSpeed, 0);
    model->UpdateSpeed(1);
    EXPECT_FALSE(sound->IsPause);
    EXPECT_FLOAT_EQ(sound->Pitch, 1);
}

TEST_F(SoundPairs, WithSoundOffNothingPlaysAndTheSoundMayPlayLater) {
    auto pair = WithSound("attack");
    manager().StoreSoundOn(false);
    model->PlayClipPair(pair, true);
    // The flag must stay false when nothing was heard, since a sound marked as played is not
    // started again and would remain silent after sound is turned on.
    EXPECT_FALSE(pair->audios[0]->hasPlayed);
    manager().StoreSoundOn(true);
    model->PlayClipPair(pair, true);
    EXPECT_TRUE(pair->audios[0]->hasPlayed);
    EXPECT_EQ(SlotsPlaying(kHit), 1);
}

}  // namespace
