/*
 * Checks a launcher that waits, brings an effect to its own position and then moves it towards a
 * target by a fixed step per frame. The tests and the launcher share one configuration object, so
 * a test changes it, runs frames and reads the effect's position and play state. A run ends when
 * the distance before a step is within reach, and that last step is still taken.
 */
#include <memory>

#include "effects/components/TrajectoryParticle.h"
#include "tests/effects/PlaybackFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A launcher at (0, 0, 0) that flies the effect to "target" at (1, 0, 0), 0.25 units a frame,
// after a wait of 0.1 s.
class Projectile : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        target = GameObject::Create(TrajectoryParticle::kDefaultTargetName);
        target->transform()->setPosition({1, 0, 0});
        launcher = GameObject::Create("launcher")->AddComponent<TrajectoryParticle>();
        fx = MakeEffect("bolt");
        // Far from both the launcher and the target, so the jump to the launcher shows up in x.
        fx.root->transform()->setPosition({5, 5, 5});
        fx.root->SetActive(false);
        config = std::make_shared<TrajectoryParticleConfig>();
        config->moveSpeed = 0.25f;
        config->delayTime = 0.1f;
        launcher->SetEffectParticleConfig(fx.root, config);
    }
    // The duration holds the wait still to run and must be set along with the state. On launch it
    // is filled again from delayTime.
    void Launch(float wait) {
        config->duration = wait;
        config->playState = PlayState::WAITING;
    }
    float X() const { return fx.root->transform()->position().x; }

    GameObject* target = nullptr;
    TrajectoryParticle* launcher = nullptr;
    Effect fx;
    std::shared_ptr<TrajectoryParticleConfig> config;
};

TEST_F(Projectile, WaitsThenStartsHereAndFliesAFixedStepAFrameUntilItArrives) {
    Frames(1);
    EXPECT_EQ(launcher->target.get(), target) << "found by name when it starts";
    EXPECT_EQ(config->playState, PlayState::STOP) << "a configuration waits for the scripts";
    Launch(0.05f);
    Frames(2);
    EXPECT_FALSE(fx.root->activeSelf());
    Frames(1);
    EXPECT_TRUE(fx.root->activeSelf());
    EXPECT_TRUE(fx.sparks->isPlaying()) << "the effect restarted";
    EXPECT_EQ(config->playState, PlayState::PLAYING);
    EXPECT_FLOAT_EQ(X(), 0.25f) << "started here and flew in the same frame";
    EXPECT_FLOAT_EQ(config->duration, 0.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_EQ(config->playState, PlayState::PLAYING) << "0.5 away before the step: not within reach";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    EXPECT_EQ(config->playState, PlayState::PLAYING);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(config->playState, PlayState::STOP) << "0.25 away before the step: arrived";
    EXPECT_FALSE(fx.root->activeSelf());
}

TEST_F(Projectile, AStepLongerThanTheDistanceOvershootsAndStopsOnlyWithinReach) {
    // The first step leaves 0.3 to go. That is within reach, but the full step is still made, so x
    // ends at 0.7 + 0.7 = 1.4.
    config->moveSpeed = 0.7f;
    Launch(0);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0.7f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1.4f) << "overshot";
    EXPECT_EQ(config->playState, PlayState::STOP) << "0.3 away before the step: within reach";

    config->moveSpeed = 1;
    // With the target at 0.5 and a step of 1, the effect swings between 0 and 1 and is 0.5 away
    // before each step. Ten further frames are an even number, so it is back at 0.
    target->transform()->setPosition({0.5f, 0, 0});
    Launch(0);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0) << "back past the target: the step is not clamped";
    Frames(10);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(config->playState, PlayState::PLAYING) << "never within reach";
    EXPECT_EQ(launcher->GetParticle(), nullptr);
}

}  // namespace
