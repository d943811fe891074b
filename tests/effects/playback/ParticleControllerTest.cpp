/*
 * Drives a particle effect's controller through simulated frames and checks that particles,
 * animation clips, tweens, sound and countdowns follow its speed. The shared fixture builds the
 * effect and hands the controller a tween; a test then sets controller fields, calls a playback
 * method, advances frames and reads the parts back. Effect time is frame time multiplied by the
 * controller's speed, so the expected frame counts come from both, mostly with frames of 0.125 s.
 * The delayed start has a parameterised fixture of its own, which builds its effect inside the
 * test.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/templates/Instantiate.h"
#include "engine/widgets/Tweens.h"
#include "tests/effects/PlaybackFixture.h"

namespace {

using audiofixture::kHit;
using engine::GameObject;
using engine::Vector3;

class EffectPlayback : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        fx = MakeEffect();
        // The tween lasts one second, so its factor equals the seconds it has run: two frames of
        // 0.125 s give 0.25.
        tween = engine::TweenPosition::Begin(*GameObject::Create("mover", fx.root->transform()), 1, {10, 0, 0});
        fx.controller->tweeners = {tween};
    }
    ParticleController& c() { return *fx.controller; }

    Effect fx;
    engine::TweenPosition* tween = nullptr;
};

TEST_F(EffectPlayback, RestartClearsAndPlaysEverythingAtTheEffectSpeed) {
    // Particles emitted beforehand make the later count of 0 meaningful: it shows that Restart
    // clears old particles before playing.
    fx.sparks->Emit(5);
    c().UpdateSpeed(2);
    c().Restart();
    EXPECT_TRUE(fx.sparks->isPlaying());
    EXPECT_TRUE(fx.embers->isPlaying()) << "switched-off systems are started too";
    EXPECT_EQ(fx.sparks->particleCount(), 0);
    EXPECT_FLOAT_EQ(fx.sparks->main.simulationSpeed, 2);
    EXPECT_TRUE(fx.spin().enabled);
    EXPECT_FLOAT_EQ(fx.spin().speed, 2);
    EXPECT_TRUE(tween->enabled());
    const auto sound = SlotPlaying(kHit);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->Pitch, 2);
    EXPECT_EQ(c().audioInfo, sound);
    EXPECT_EQ(c().refTimes, sound->refTimes);

    // Four frames of 0.125 s are 0.5 s of frame time, which at speed 2 becomes 1 s for both the
    // particles and the clip.
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(fx.sparks->time(), 1);
    EXPECT_FLOAT_EQ(fx.spin().time, 1);
}

TEST_F(EffectPlayback, PauseHoldsEverythingAndPlayResumesAtTheSpeedBefore) {
    c().Restart();
    Frames(2, 0.125f);
    c().Pause();
    // Pausing is a speed of 0 with the former speed kept in lastSpeed, which is where Play finds
    // the 1 it goes back to.
    EXPECT_FLOAT_EQ(c().mSpeed, 0);
    EXPECT_FLOAT_EQ(c().lastSpeed, 1);
    EXPECT_TRUE(fx.sparks->isPaused());
    EXPECT_TRUE(c().audioInfo->IsPause);
    // These four frames must add nothing: the 0.25 s below stems from the two frames that ran
    // before the pause.
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(fx.sparks->time(), 0.25f);
    EXPECT_FLOAT_EQ(fx.spin().time, 0.25f);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.25f);

    c().Play();
    EXPECT_FLOAT_EQ(c().mSpeed, 1);
    EXPECT_FALSE(c().audioInfo->IsPause);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0) << "a resumed tweener starts over";
    // Particles and clip carry on from 0.25 s and reach 0.5 s after two more frames, unlike the
    // tween, which Play has set back to 0.
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(fx.sparks->time(), 0.5f);
    EXPECT_FLOAT_EQ(fx.spin().time, 0.5f);
}

TEST_F(EffectPlayback, SpeedChangesBelowAHundredthAreIgnoredAndZeroPausesTheSound) {
    c().Restart();
    // A step of 0.005 is below the threshold, so the stored speed stays at 1 and is not nudged to
    // 1.005.
    c().UpdateSpeed(1.005f);
    EXPECT_FLOAT_EQ(c().mSpeed, 1);
    // Added after Restart, so the speed of 0 has to reach a component that was not there when
    // playback began.
    auto* finish = fx.root->AddComponent<LuaParticleEvent>();
    c().UpdateSpeed(0);
    EXPECT_TRUE(c().audioInfo->IsPause);
    EXPECT_FLOAT_EQ(fx.sparks->main.simulationSpeed, 0);
    EXPECT_FLOAT_EQ(fx.spin().speed, 0);
    EXPECT_FLOAT_EQ(tween->timeScale, 0);
    EXPECT_FLOAT_EQ(finish->mSpeed, 0);
    auto* mesh = fx.root->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(mesh->propertyBlock().GetFloat(ParticleController::kTimescaleProperty), 0);
    EXPECT_FLOAT_EQ(fx.trail->propertyBlock().GetFloat(ParticleController::kTimescaleProperty), 0);
    c().UpdateSpeed(1);
    EXPECT_FALSE(c().audioInfo->IsPause);
    // lastSpeed holds the speed before the latest accepted change, which here went from 0 to 1.
    EXPECT_FLOAT_EQ(c().lastSpeed, 0);
    EXPECT_FLOAT_EQ(mesh->propertyBlock().GetFloat(ParticleController::kTimescaleProperty), 1);
}

// One way of waiting out the delay. framesToStart names the frame in which the effect begins, so
// the frame before it must still find the effect idle.
struct DelayCase {
    const char* name;
    float speed;
    bool stopDuringWait;
    int framesToStart;  // of 0.125 s; 0 for never
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }

class DelayedStart : public effectfixture::EffectTest, public ::testing::WithParamInterface<DelayCase> {};

// A 2 s delay; the effect sits on a bone that moves while it waits.
TEST_P(DelayedStart, WaitsInEffectTimeWithoutFollowingItsBone) {
    const DelayCase& p = GetParam();
    Effect fx = MakeEffect();
    GameObject* bone = GameObject::Create("hand");
    ParticleController& c = *fx.controller;
    c.delayTime = 2;
    c.bone = bone->transform();
    c.followPosition = true;
    // The speed is set before Restart, so the whole delay is counted at that speed.
    c.UpdateSpeed(p.speed);
    c.Restart();
    // The bone moves only after Restart, so an effect still at zero has not followed it, and one
    // at x = 3 has caught up on starting.
    bone->transform()->setPosition({3, 0, 0});
    if (p.stopDuringWait) {
        Frames(4, 0.125f);
        c.Stop();
    }
    // Stops one frame short of the start, for example 15 of 16. The cases that never start run 80
    // frames, or 10 s, five times the delay at speed 1.
    const int waited = p.framesToStart > 0 ? p.framesToStart - 1 : 80;
    // The four frames that ran before Stop count towards the total, leaving 76 of the 80.
    Frames(waited - (p.stopDuringWait ? 4 : 0), 0.125f);
    EXPECT_FALSE(fx.sparks->isPlaying());
    if (!p.stopDuringWait) {
        EXPECT_EQ(fx.root->transform()->position(), Vector3::zero()) << "no bone following while waiting";
    }
    if (p.framesToStart == 0) return;
    Frames(1, 0.125f);
    EXPECT_TRUE(fx.sparks->isPlaying());
    EXPECT_EQ(fx.root->transform()->position(), (Vector3{3, 0, 0}));
    // Once the delay has run out the timer reads -1, not 0.
    EXPECT_FLOAT_EQ(c.mDuringTime, -1);
}

// The 2 s delay at speed 1 takes 2 / 0.125 = 16 frames; at half speed it takes 4 s, or 32 frames.
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EffectPlayback, DelayedStart,
                         ::testing::Values(DelayCase{"AtSpeedOne", 1, false, 16},
                                           DelayCase{"AtHalfSpeedTakesFourSeconds", 0.5f, false, 32},
                                           DelayCase{"AtSpeedZeroNever", 0, false, 0},
                                           DelayCase{"StoppedWhileWaitingNever", 1, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectPlayback, TheEndClipCallsBackOnceAfterItsLengthInEffectTime) {
    int ended = 0;
    // With no end clip the callback runs inside the call itself, before any frame, and the length
    // is reported as -1.
    c().PlayEndAnimation([&] { ++ended; });
    EXPECT_EQ(ended, 1) << "without an end clip at once";
    EXPECT_FLOAT_EQ(c().getEndAnimationLength(), -1);

    c().endAnimation = std::make_shared<engine::AnimationClip>("finale", 2.0f);
    c().UpdateSpeed(2);
    c().PlayEndAnimation([&] { ++ended; });
    EXPECT_TRUE(fx.clips->IsPlaying(ParticleController::kEndAnimationName));
    // The 2 s clip at speed 2 lasts 1 s, or eight frames. After seven of them 1.75 s of effect
    // time has passed, so the callback is still due.
    Frames(7, 0.125f);
    EXPECT_EQ(ended, 1);
    Frames(1, 0.125f);
    EXPECT_EQ(ended, 2);
    // Another eight frames cover a full second run of the clip, enough to reveal a callback that
    // repeats.
    Frames(8, 0.125f);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(c().startEndAnim);
    EXPECT_FLOAT_EQ(c().getEndAnimationLength(), 2);
}

TEST_F(EffectPlayback, CountdownsRunInEffectTimeAndStandStillAtSpeedZero) {
    c().UpdateSpeed(0.5f);
    c().endAnimation = std::make_shared<engine::AnimationClip>("finale", 0.5f);
    c().trailDelay = 0.5f;
    int ended = 0, trailed = 0;
    c().PlayEndAnimation([&] { ++ended; });
    c().trailDelayCallback([&] { ++trailed; });
    // The end clip, the trail delay and the fade all last 0.5 s, so they should run out in the
    // same frame. At half speed a frame is worth 0.0625 s, which makes that the eighth.
    c().FadeOut(0.5f);
    Frames(7, 0.125f);  // 0.4375 s of effect time
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(trailed, 0);
    EXPECT_FLOAT_EQ(c().mFadeTimer, 0.0625f);
    c().UpdateSpeed(0);
    Frames(8, 0.125f);
    EXPECT_EQ(ended, 0) << "at speed 0 nothing counts down";
    EXPECT_EQ(trailed, 0);
    EXPECT_FLOAT_EQ(c().mFadeTimer, 0.0625f);
    c().UpdateSpeed(0.5f);
    // The one frame left over from before the standstill uses up the last 0.0625 s.
    Frames(1, 0.125f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(trailed, 1);
    EXPECT_FLOAT_EQ(c().mFadeTimer, 0);
}

TEST_F(EffectPlayback, ACallbackMayStartTheNextCountdownOfItsKind) {
    c().endAnimation = std::make_shared<engine::AnimationClip>("finale", 0.25f);
    int ended = 0;
    // The callback starts a new countdown while the old one is finishing. A controller that
    // cleared its state after the call, not before it, would wipe out the new countdown.
    std::function<void()> again = [&] {
        if (++ended < 3) c().PlayEndAnimation(again);
    };
    c().PlayEndAnimation(again);
    // Each 0.25 s clip takes two frames, so three runs need six; the two spare frames would expose
    // a fourth.
    Frames(8, 0.125f);
    EXPECT_EQ(ended, 3) << "each end clip started by the one before ran out in its turn";
    int trails = 0;
    std::function<void()> trailAgain = [&] {
        if (++trails < 2) c().trailDelayCallback(trailAgain);
    };
    c().trailDelay = 0.25f;
    c().trailDelayCallback(trailAgain);
    Frames(6, 0.125f);
    EXPECT_EQ(trails, 2);
}

TEST_F(EffectPlayback, TheTrailDelayHidesItsNodesUntilItRunsOut) {
    GameObject* head = fx.sparks->gameObject();
    c().needHide = {head->transform()};
    c().trailDelay = 0.5f;
    int done = 0;
    c().trailDelayCallback([&] { ++done; });
    EXPECT_FALSE(head->activeSelf());
    // The 0.5 s delay ends in the fourth frame, so after three the node must still be waiting.
    Frames(3, 0.125f);
    EXPECT_EQ(done, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(head->activeSelf());
    Frames(4, 0.125f);
    EXPECT_EQ(done, 1);
    c().trailDelayCallback(nullptr);
    // No frame runs in between, so it is InitState and not the end of the delay that leaves the
    // countdown off and the node active.
    c().InitState();
    EXPECT_FALSE(c().startDelay) << "InitState clears the countdowns";
    EXPECT_TRUE(head->activeSelf());
}

TEST_F(EffectPlayback, StopClearsTheSystemsParksTheClipsAndEndsTheSound) {
    c().Restart();
    Frames(1, 0.125f);
    fx.sparks->Emit(3);
    c().Stop();
    EXPECT_FALSE(fx.sparks->isPlaying());
    EXPECT_EQ(fx.sparks->particleCount(), 0);
    // The clip is parked at 0.99 of its length, just short of the end.
    EXPECT_NEAR(fx.spin().normalizedTime(), 0.99f, 1e-5f);
    EXPECT_TRUE(fx.spin().enabled) << "clips are parked at their end, not stopped";
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(c().audioInfo, nullptr);
    // The controller lets go of the sound at once, but the slot needs some frames to fade it out
    // before it is free.
    Frames(15);
    EXPECT_EQ(SlotPlaying(kHit), nullptr) << "faded out";
}

TEST_F(EffectPlayback, ClipSpeedAdaptsToATimeAndPlaysBackwards) {
    // The spin clip is 4 s long, so fitting it into 2 s takes a speed of 4 / 2 = 2.
    c().AdaptAnimationSpeed(2);
    EXPECT_FLOAT_EQ(c().animationSpeed, 2);
    EXPECT_FLOAT_EQ(fx.spin().speed, 2);
    c().AdaptAnimationSpeed(0);
    EXPECT_FLOAT_EQ(c().animationSpeed, 2) << "no time to fit into: the speed stays";
    c().PlayAnimationReverse();
    EXPECT_NEAR(fx.spin().normalizedTime(), 0.99f, 1e-5f);
    EXPECT_FLOAT_EQ(fx.spin().speed, -2);
    // Reverse play begins at 0.99 * 4 = 3.96 s, and one frame at speed -2 takes off 0.25 s.
    Frames(1, 0.125f);
    EXPECT_NEAR(fx.spin().time, 3.96f - 0.25f, 1e-4f);
}

TEST_F(EffectPlayback, MaterialValuesReachEveryRendererCollectedAtTheFirstInitState) {
    c().SetMaterialFloat("_Dissolve", 0.5f);
    EXPECT_FALSE(fx.trail->HasPropertyBlock()) << "nothing collected yet";
    c().InitState();
    // Joins the effect after the first InitState, so the second one must leave the list at two
    // renderers: the trail and the mesh on the root.
    GameObject::Create("late", fx.root->transform())->AddComponent<engine::MeshRenderer>();
    c().InitState();
    c().SetMaterialFloat("_Dissolve", 0.5f);
    ASSERT_EQ(c().renderers.size(), 2u);
    EXPECT_FLOAT_EQ(fx.trail->propertyBlock().GetFloat("_Dissolve"), 0.5f);
    EXPECT_FLOAT_EQ(fx.root->GetComponent<engine::MeshRenderer>()->propertyBlock().GetFloat("_Dissolve"), 0.5f);
    // A collected renderer may be destroyed later; setting a value must still reach the one that
    // remains.
    engine::Object::Destroy(fx.trail);
    c().SetMaterialFloat("_Dissolve", 1);
    EXPECT_FLOAT_EQ(fx.root->GetComponent<engine::MeshRenderer>()->propertyBlock().GetFloat("_Dissolve"), 1);
}

// Script callbacks hold what they capture (a Lua function's reference); a destroyed effect lets
// go of them at once, before its component is reclaimed.
TEST_F(EffectPlayback, DestroyingTheEffectDropsItsPendingCallbacks) {
    c().endAnimation = std::make_shared<engine::AnimationClip>("finale", 1.0f);
    c().trailDelay = 1;
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    c().PlayEndAnimation([held] { ++*held; });
    c().trailDelayCallback([held] { ++*held; });
    // With the test's own reference gone, only the two callbacks keep the integer alive, so the
    // weak pointer shows when both are dropped.
    held.reset();
    ASSERT_FALSE(watch.expired()) << "both countdowns hold their callbacks";
    engine::Object::Destroy(fx.root);
    EXPECT_TRUE(watch.expired());
}

TEST_F(EffectPlayback, ClearTrailsClearsTheActiveTrailsOnly) {
    // This trail sits on the switched-off embers object, so its one position must survive the
    // clearing.
    auto* hidden = fx.embers->gameObject()->AddComponent<engine::TrailRenderer>();
    fx.trail->AddPosition({1, 0, 0});
    hidden->AddPosition({1, 0, 0});
    c().ClearTrails();
    EXPECT_EQ(fx.trail->positionCount(), 0);
    EXPECT_EQ(hidden->positionCount(), 1);
}

TEST_F(EffectPlayback, ACopyDrivesItsOwnSystems) {
    GameObject* copy = engine::Instantiate(*fx.root);
    auto* controller = copy->GetComponent<ParticleController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->particles.size(), 2u);
    // References inside the copied hierarchy must point at the copy's own components; if they
    // still led to the original, restarting the copy would play the original's sparks.
    EXPECT_EQ(controller->particles[0].get(), copy->transform()->Find("sparks")->gameObject()->GetComponent<engine::ParticleSystem>());
    EXPECT_EQ(controller->animations[0].get(), copy->GetComponent<engine::Animation>());
    controller->Restart();
    EXPECT_FALSE(fx.sparks->isPlaying());
    EXPECT_EQ(controller->audioPath, kHit);
}

}  // namespace
