/*
 * Runs particle systems through simulated frames and checks their play state, clock and particle
 * count, then evaluates the curves that drive their settings and loads whole systems from JSON
 * templates. Play, Pause, Stop and Clear called on a parent also reach the systems below it in the
 * transform hierarchy, unless the call passes false. A system that stops emitting counts as
 * stopped only when its particles are gone, which is why several tests step the frames in between.
 * The template tests go from JSON to a template and then to an instantiated copy, and it is the
 * copy that plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;
using nlohmann::json;

// An effect of two systems, a child under the root; neither plays by itself.
class Particles : public testsupport::WorldTest {
protected:
    void SetUp() override {
        root = Make("fx", nullptr);
        child = Make("sparks", root->transform());
    }
    static ParticleSystem* Make(const char* name, engine::Transform* parent) {
        GameObject* object = GameObject::Create(name, parent);
        // The object is off while the component is added and set up, so playOnAwake is already
        // false when SetActive(true) wakes the system. If it were active from the start, the
        // system could begin playing under its default settings.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.duration = 1;
        system->main.loop = false;
        // The longest lifetime, 0.25, decides when emitted particles are gone: with frames of 0.1
        // they last through two and vanish in the third.
        system->main.startLifetime = MinMaxCurve::Between(0.1f, 0.25f);
        object->SetActive(true);
        return system;
    }

    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(Particles, PlayPauseAndStopReachTheSystemsBelowUnlessToldOtherwise) {
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // Five frames of 0.1 bring the clock to 0.5, and the five paused frames further down must add
    // nothing to it.
    Frames(5, 0.1f);
    root->Pause();
    EXPECT_TRUE(child->isPaused());
    Frames(5, 0.1f);
    EXPECT_NEAR(child->time(), 0.5f, 1e-5f) << "paused systems hold their time";
    root->Play();
    Frames(1, 0.1f);
    EXPECT_NEAR(child->time(), 0.6f, 1e-5f) << "play after a pause goes on";
    root->Emit(3);
    child->Emit(4);
    // The first argument includes the child. Clearing removes the particles at once, so both
    // systems count as stopped without another frame.
    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(root->isStopped());
    EXPECT_TRUE(child->isStopped());

    // Passing false starts the root alone and leaves the child stopped.
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FLOAT_EQ(root->time(), 0) << "play after a stop starts over";
}

TEST_F(Particles, StoppedParticlesLiveOutTheLongestLifetimeUnlessCleared) {
    child->Play(false);
    child->Emit(5);
    child->Stop(false);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(child->isStopped()) << "its particles are still alive";
    // After 0.2 seconds the count is still the full 5, although single lifetimes may be as short
    // as 0.1: the batch is counted until its longest lifetime, 0.25, has passed. The next frame
    // reaches 0.3 and drops it whole.
    Frames(2, 0.1f);
    EXPECT_EQ(child->particleCount(), 5);
    Frames(1, 0.1f);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(child->isStopped());

    // Emit works on a stopped system too, and the count is capped at maxParticles however many are
    // asked for.
    child->Emit(2000);
    EXPECT_EQ(child->particleCount(), child->main.maxParticles);
    root->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Particles, SimulationSpeedScalesTheClockAndEndsANonLoopingSystem) {
    child->main.simulationSpeed = 2;
    child->Play(false);
    // Four frames of 0.1 at double speed give 0.8. Two more would reach 1.2, past the duration of
    // 1, and end the system.
    Frames(4, 0.1f);
    EXPECT_NEAR(child->time(), 0.8f, 1e-5f);
    Frames(2, 0.1f);
    EXPECT_FALSE(child->isPlaying()) << "a non-looping system stops at its duration";
    child->main.loop = true;
    // At speed 0 the system plays but its clock stands still. The zero read below also shows that
    // playing again after the end starts over.
    child->main.simulationSpeed = 0;
    child->Play(false);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(child->time(), 0);
    child->main.simulationSpeed = 1;
    // Thirteen frames of 0.1 make 1.3, which wraps at the duration of 1 to 0.3. The tolerance is
    // wider here because rounding adds up over the frames.
    Frames(13, 0.1f);
    EXPECT_NEAR(child->time(), 0.3f, 1e-4f) << "a looping system wraps";
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(Particles, SwitchingTheObjectOffClearsAndOnPlaysWhenPlayOnAwake) {
    child->Play(false);
    child->Emit(3);
    child->gameObject()->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
    Frames(2, 0.1f);
    child->gameObject()->SetActive(true);
    EXPECT_FALSE(child->isPlaying());
    child->main.playOnAwake = true;
    // The flag takes effect when the object is switched on, so the object goes off and on again
    // after the flag is set.
    child->gameObject()->SetActive(false);
    child->gameObject()->SetActive(true);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(root->isPlaying()) << "play on awake plays the system alone";
}

// One curve with the inputs for Evaluate and the two expected results: value from Evaluate(time,
// lerp) and max from MaxValue().
struct CurveCase {
    const char* name;
    MinMaxCurve curve;
    float time;
    float lerp;
    float value;
    float max;
};

// Makes a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const CurveCase& c) { return os << c.name; }

// Fills in the three curves whatever the mode, with different values, so reading the wrong one
// shows. At time 0.5 curve gives 1, curveMin 0.5 and curveMax 3, before the multiplier.
MinMaxCurve curveOf(MinMaxCurve::Mode mode, float multiplier) {
    MinMaxCurve curve;
    curve.mode = mode;
    curve.curveMultiplier = multiplier;
    curve.curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    curve.curveMin = engine::AnimationCurve::Linear(0, 0, 1, 1);
    curve.curveMax = engine::AnimationCurve::Linear(0, 2, 1, 4);
    return curve;
}

class MinMaxCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(MinMaxCurves, EvaluateByTheirMode) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time, c.lerp), c.value, 1e-5f);
    EXPECT_NEAR(c.curve.MaxValue(), c.max, 1e-5f);
}

// TwoConstants gives 1 + 0.25 * (3 - 1) = 1.5. Curve gives 1 * 3 = 3 at its middle and at most 2 *
// 3 = 6. TwoCurves blends 0.5 and 3 halfway to 1.75, times 2 is 3.5, and its maximum is 4 * 2 = 8.
INSTANTIATE_TEST_SUITE_P(
    Particles, MinMaxCurves,
    ::testing::Values(CurveCase{"Constant", MinMaxCurve(3), 0.5f, 0, 3, 3},
                      CurveCase{"TwoConstants", MinMaxCurve::Between(1, 3), 0, 0.25f, 1.5f, 3},
                      CurveCase{"Curve", curveOf(MinMaxCurve::Mode::Curve, 3), 0.5f, 0, 3, 6},
                      CurveCase{"TwoCurves", curveOf(MinMaxCurve::Mode::TwoCurves, 2), 0.5f, 0.5f, 3.5f, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinMaxCurveScale, MultipliesTheConstantsAndTheCurveMultiplier) {
    MinMaxCurve curve = curveOf(MinMaxCurve::Mode::Curve, 1);
    curve.constant = 2;
    curve.constantMin = 1;
    curve.constantMax = 4;
    curve.ScaleMultiplier(0.5f);
    EXPECT_FLOAT_EQ(curve.constant, 1);
    EXPECT_FLOAT_EQ(curve.constantMin, 0.5f);
    EXPECT_FLOAT_EQ(curve.constantMax, 2);
    // The curve ends at 2 and its multiplier is now 0.5, so the result is 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

class ParticleTemplates : public testsupport::WorldTest {
protected:
    // Registration comes before FromJson, which has to find the component by its type name
    // "ParticleSystem".
    void SetUp() override { engine::RegisterParticleComponents(); }
    // Wraps the fields in a template with a single object and a single component. On failure the
    // result is null and the reason goes to why.
    static std::shared_ptr<engine::GameObjectTemplate> Make(const json& fields, std::string* why = nullptr) {
        const json root = {{"name", "fx"}, {"components", {{{"type", "ParticleSystem"}, {"fields", fields}}}}};
        return engine::GameObjectTemplate::FromJson("fx", root, nullptr, why);
    }
};

TEST_F(ParticleTemplates, CarryTheModulesAndCopiesPlayOnAwake) {
    // A curve setting may be a plain number, a min and max pair, or a list of keys with a
    // multiplier, and the form used decides its mode.
    const json fields = {
        {"main",
         {{"duration", 2.5},
          {"loop", false},
          {"simulationSpeed", 1.5},
          {"scalingMode", "Hierarchy"},
          {"startSize", {{"min", 1}, {"max", 2}}},
          {"startSpeed", 4},
          {"gravityModifier", {{"curve", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 3}}}}, {"multiplier", 2}}}}},
        {"shape", {{"radius", 0.5}, {"scale", {1, 2, 3}}}},
        {"customData", {{"enabled", true}}},
        {"emission", {{"enabled", false}, {"rateOverTime", 8}}}};
    const auto tmpl = Make(fields);
    ASSERT_TRUE(tmpl);
    auto* copy = engine::Instantiate(*tmpl->root())->GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isPlaying()) << "plays on awake by default";
    // The system inside the template must stay idle; waking up is for copies.
    EXPECT_FALSE(tmpl->root()->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(copy->main.duration, 2.5f);
    EXPECT_FALSE(copy->main.loop);
    EXPECT_FLOAT_EQ(copy->main.simulationSpeed, 1.5f);
    EXPECT_EQ(copy->main.scalingMode, engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_EQ(copy->main.startSize.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(copy->main.startSize.constantMax, 2);
    EXPECT_FLOAT_EQ(copy->main.startSpeed.constant, 4);
    // The last key has the value 3 and the multiplier is 2, which makes 6.
    EXPECT_FLOAT_EQ(copy->main.gravityModifier.Evaluate(1), 6);
    EXPECT_FLOAT_EQ(copy->shape.radius, 0.5f);
    EXPECT_EQ(copy->shape.scale, (engine::Vector3{1, 2, 3}));
    EXPECT_TRUE(copy->customData.enabled);
    EXPECT_FALSE(copy->emission.enabled);
    EXPECT_FLOAT_EQ(copy->emission.rateOverTime.constant, 8);
}

TEST_F(ParticleTemplates, RefuseValuesOfTheWrongShape) {
    // In order: an unknown enum name, text where a curve belongs, an array for curveMin, a vector
    // with two numbers instead of three, and a number in place of a whole module.
    for (const json& fields : {json{{"main", {{"scalingMode", "World"}}}}, json{{"main", {{"startSize", "big"}}}},
                               json{{"main", {{"startSize", {{"curveMin", json::array()}}}}}},
                               json{{"shape", {{"scale", {1, 2}}}}}, json{{"main", 3}}}) {
        std::string why;
        EXPECT_FALSE(Make(fields, &why)) << fields.dump();
        EXPECT_NE(why.find("field"), std::string::npos) << why;
    }
}

}  // namespace
