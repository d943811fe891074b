/*
 * Checks the benchmark controllers from the outside: buttons are clicked through their listeners,
 * frames are run, and the tests look at which benchmarks have their start flag set. The two count
 * buttons work on copies of the benchmark objects, whereas the overdraw button starts the existing
 * one. A second group covers the hero display, which clones a model and replays its clip whenever
 * it finds it stopped or paused. The last test loads the benchmark components from a JSON template
 * and compares their numbers and references.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "effects/EffectTemplates.h"
#include "effects/benchmark/HeroTestController.h"
#include "effects/benchmark/ParticleOverdrawTest.h"
#include "effects/benchmark/ParticleSystemCountTest.h"
#include "effects/benchmark/ParticleTest.h"
#include "effects/benchmark/ParticleTestController.h"
#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/UIKitComponents.h"
#include "engine/widgets/EventListener.h"
#include "tests/effects/benchmark/BenchmarkFixture.h"

namespace {

using benchmarkfixture::BenchmarkTest;
using engine::GameObject;
using nlohmann::json;

// The collider is what the controllers take as a button; the click handler is added by whoever
// hooks it.
engine::BoxCollider* MakeButton(const char* name) {
    return GameObject::Create(name)->AddComponent<engine::BoxCollider>();
}

// Calls the listener directly, so neither pointer input nor a hit test on the collider takes part.
void Click(engine::BoxCollider* button) { engine::EventListener::Get(*button->gameObject())->OnClick(); }

// The counter stands apart from "LoadingUI/FPS", so only what the controller hands over finds it.
class BenchmarkButtons : public BenchmarkTest {
protected:
    // The base set-up comes first because it prepares the data folder. The controller's fields are
    // then filled before the frame at the end, in which it can hook its buttons.
    void SetUp() override {
        BenchmarkTest::SetUp();
        counter = MakeCounter("Bench");
        controller = GameObject::Create("controller")->AddComponent<ParticleTestController>();
        controller->_fps = counter;
        GameObject* emission = GameObject::Create("emission");
        controller->_particleTest = emission->AddComponent<ParticleTest>();
        // The measured system is a child of the emission object, so copying that object brings
        // along a system of the copy's own.
        controller->_particleTest->_ps = MakeSystem("measured", emission->transform());
        controller->_particleSystemTest = GameObject::Create("systems")->AddComponent<ParticleSystemCountTest>();
        controller->_overdrawTest = GameObject::Create("overdraw")->AddComponent<ParticleOverdrawTest>();
        controller->_overdrawTest->testParticle = GameObject::Create("effect");
        controller->_btnParticleCount = count = MakeButton("count");
        controller->_btnParticleSystemCount = systems = MakeButton("systemCount");
        controller->_btnOverdrawCount = overdraw = MakeButton("overdrawButton");
        Frames(1);
    }

    // Finds started benchmarks of one type by walking the live objects of the world. The idle
    // originals do not count, since their start flag is not set.
    template <class Benchmark>
    std::vector<Benchmark*> Running() const {
        std::vector<Benchmark*> found;
        for (GameObject* object : world.liveObjects())
            if (auto* test = object->GetComponent<Benchmark>(); test && test->_startFlag) found.push_back(test);
        return found;
    }

    FPSCounter* counter = nullptr;
    ParticleTestController* controller = nullptr;
    engine::BoxCollider* count = nullptr;
    engine::BoxCollider* systems = nullptr;
    engine::BoxCollider* overdraw = nullptr;
};

TEST_F(BenchmarkButtons, EachCountButtonStartsAFreshCopyWithTheControllersCounter) {
    Click(count);
    Click(systems);
    Frames(2);
    const auto emission = Running<ParticleTest>();
    ASSERT_EQ(emission.size(), 1u);
    EXPECT_NE(emission[0], controller->_particleTest.get()) << "the original stays idle";
    EXPECT_EQ(emission[0]->_fps.get(), counter);
    EXPECT_NE(emission[0]->_ps.get(), controller->_particleTest->_ps.get()) << "the copy measures its own system";
    // This local hides the fixture's button of the same name, which is why the second click below
    // has to say this->count.
    const auto count = Running<ParticleSystemCountTest>();
    ASSERT_EQ(count.size(), 1u);
    EXPECT_NE(count[0], controller->_particleSystemTest.get());
    EXPECT_EQ(count[0]->_fps.get(), counter);
    EXPECT_TRUE(Running<ParticleOverdrawTest>().empty());

    // The first copy is still running, so one more click brings the number of started benchmarks
    // to two.
    Click(this->count);
    Frames(1);
    EXPECT_EQ(Running<ParticleTest>().size(), 2u) << "a second click measures on a copy of its own";
}

TEST_F(BenchmarkButtons, TheOverdrawButtonStartsTheBenchmarkInPlace) {
    // This benchmark is started in place, not on a copy, so the test gives the counter to it
    // directly.
    controller->_overdrawTest->_fps = counter;
    Click(overdraw);
    EXPECT_TRUE(controller->_overdrawTest->_startFlag);
    // No frame runs between the click and this check, so the first entry is made by the click
    // itself.
    EXPECT_EQ(controller->_overdrawTest->_overdraw2Fps.size(), 1u);
}

TEST_F(BenchmarkButtons, AClickAfterTheControllerIsGoneDoesNothing) {
    engine::Object::Destroy(controller->gameObject());
    // Lets the destruction take effect before the click. The button and the benchmark objects live
    // on, so a handler that still ran would have something to start.
    Frames(1);
    Click(count);
    Frames(1);
    EXPECT_TRUE(Running<ParticleTest>().empty());
}

TEST_F(BenchmarkButtons, TheOverdrawResetButtonGetsAClickThatDoesNothing) {
    engine::BoxCollider* reset = MakeButton("reset");
    // Has neither an effect nor a counter; the reset button is the one thing set, and the next
    // frame gives the component time to hook it.
    auto* test = GameObject::Create("overdraw2")->AddComponent<ParticleOverdrawTest>();
    test->btnRestC = reset;
    Frames(1);
    auto* listener = reset->gameObject()->GetComponent<engine::EventListener>();
    ASSERT_NE(listener, nullptr);
    // A listener alone is not enough: this checks that a handler was put into it, so that the
    // click below runs something.
    EXPECT_TRUE(static_cast<bool>(listener->onClick));
    listener->OnClick();
    EXPECT_FALSE(test->_startFlag);
}

class HeroShow : public BenchmarkTest {
protected:
    void SetUp() override {
        BenchmarkTest::SetUp();
        hero = GameObject::Create("hero");
        // Away from the origin, so that a copy keeping the hero's position would be noticed. The
        // show object is moved as well, to x = 10, which tells the local origin from the world's.
        hero->transform()->setLocalPosition({3, 4, 5});
        // A layer of its own for the child shows whether a layer change goes further down than the
        // root.
        GameObject::Create("weapon", hero->transform())->setLayer(2);
        auto* clips = hero->AddComponent<engine::Animation>();
        // Without automatic play, a clip seen playing was started by the controller.
        clips->playAutomatically = false;
        clips->AddClip(std::make_shared<engine::AnimationClip>("ult", 0.5f, engine::WrapMode::Once), "ult");
        clips->AddClip(std::make_shared<engine::AnimationClip>("idle", 0.5f, engine::WrapMode::Once), "idle");
        auto* model = hero->AddComponent<AnimParticleController>();
        model->anime = clips;
        show = GameObject::Create("show");
        show->transform()->setPosition({10, 0, 0});
        controller = show->AddComponent<HeroTestController>();
        // Set before the first frame, since the tests expect the copy to exist after it.
        controller->ctrl = model;
    }

    GameObject* hero = nullptr;
    GameObject* show = nullptr;
    HeroTestController* controller = nullptr;
};

TEST_F(HeroShow, ShowsACopyAtTheOriginOfItsObjectOnTheHeroLayerAndReplaysTheClip) {
    Frames(1);
    ASSERT_TRUE(controller->heroGo);
    GameObject* copy = controller->heroGo.get();
    EXPECT_NE(copy, hero);
    EXPECT_EQ(copy->transform()->parent(), show->transform());
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(copy->layer(), HeroTestController::kHeroLayer);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), 2) << "only the root changes layer";
    auto* played = copy->GetComponent<AnimParticleController>();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetPlayState(), PlayState::PLAYING);
    EXPECT_TRUE(played->anime->IsPlaying("ult"));
    // Stopping the copy is what makes the controller play again; the changed name is picked up at
    // that replay.
    played->Stop();
    controller->animName = "idle";
    Frames(2);  // the model notes the stop in its own frame step
    EXPECT_TRUE(played->anime->IsPlaying("idle"));
    // A paused model is replayed too. Written straight into the field, the state shows its effect
    // after one frame instead of two.
    played->animPlayState = PlayState::PAUSE;
    controller->animName = "";
    Frames(1);
    EXPECT_TRUE(played->anime->IsPlaying("ult")) << "an empty name plays \"ult\"";
    // The hero itself serves as the pattern for the copy and stays stopped throughout.
    EXPECT_EQ(hero->GetComponent<AnimParticleController>()->GetPlayState(), PlayState::STOP);
}

TEST_F(HeroShow, WithoutAModelNothingIsShownAndChangeLayerReachesEveryDescendant) {
    // Cleared before any frame has run, so no copy was made from the model earlier.
    controller->ctrl = nullptr;
    Frames(2);
    EXPECT_FALSE(controller->heroGo);
    // Two levels below the hero, to show that the change goes beyond direct children.
    GameObject* grandchild = GameObject::Create("tip", hero->transform()->GetChild(0));
    HeroTestController::ChangeLayer(hero->transform());
    // The object passed in keeps its layer, here the default 0, while the weapon goes from 2 to
    // the hero layer.
    EXPECT_EQ(hero->layer(), 0);
    EXPECT_EQ(hero->transform()->GetChild(0)->gameObject()->layer(), HeroTestController::kHeroLayer);
    EXPECT_EQ(grandchild->layer(), HeroTestController::kHeroLayer);
    // Null is accepted and has no effect; the test passes here by not crashing.
    HeroTestController::ChangeLayer(nullptr);
}

// Works without the fixture, so it registers the component types and creates the world itself.
// Both have to be there before the template is built and copied.
TEST(BenchmarkTemplates, CarryTheSetUpOfEveryBenchmarkComponent) {
    RegisterEffectTemplates();
    engine::RegisterUIKitComponents();
    engine::World world;
    // The limits 5, 6 and 7 all differ, so a value that ended up in the wrong component would
    // show. Fields left out keep their defaults.
    const json components = {
        {{"type", "ParticleTest"}, {"fields", {{"_ps", {{"node", "ps"}}}, {"_maxParticleCount", 5}}}},
        {{"type", "ParticleSystemCountTest"}, {"fields", {{"_maxParticleSystemCount", 6}}}},
        {{"type", "ParticleOverdrawTest"},
         {"fields", {{"testParticle", {{"node", "fx"}}}, {"btnRestC", {{"node", "reset"}}}, {"_maxOverdraw", 7}}}},
        {{"type", "ParticleTestController"},
         {"fields", {{"_particleTest", {{"node", ""}}}, {"_btnOverdrawCount", {{"node", "reset"}}}}}},
        {{"type", "HeroTestController"}, {"fields", {{"animName", "win"}}}}};
    // All five components sit on the root, and the three children exist to be pointed at: one with
    // a particle system, one bare object and one with a collider.
    const json root = {
        {"name", "bench"},
        {"components", components},
        {"children",
         {{{"name", "ps"}, {"components", {{{"type", "ParticleSystem"}, {"fields", json::object()}}}}},
          {{"name", "fx"}},
          {{"name", "reset"}, {"components", {{{"type", "BoxCollider"}, {"fields", json::object()}}}}}}}};
    std::string why;
    // No asset lookup is needed, because none of the fields refers to an asset.
    const auto tmpl = engine::GameObjectTemplate::FromJson("bench", root, nullptr, &why);
    ASSERT_TRUE(tmpl) << why;
    GameObject* copy = engine::Instantiate(*tmpl->root());
    auto* emission = copy->GetComponent<ParticleTest>();
    ASSERT_NE(emission, nullptr);
    EXPECT_EQ(emission->_ps->gameObject(), copy->transform()->Find("ps")->gameObject());
    EXPECT_EQ(emission->_maxParticleCount, 5);
    EXPECT_EQ(copy->GetComponent<ParticleSystemCountTest>()->_maxParticleSystemCount, 6);
    auto* overdraw = copy->GetComponent<ParticleOverdrawTest>();
    EXPECT_EQ(overdraw->testParticle.get(), copy->transform()->Find("fx")->gameObject());
    EXPECT_EQ(overdraw->_maxOverdraw, 7);
    auto* controller = copy->GetComponent<ParticleTestController>();
    // The empty path names the root, so the controller finds the ParticleTest beside it on the
    // same copy.
    EXPECT_EQ(controller->_particleTest.get(), emission);
    // Two components refer to "reset" independently and must get the same collider of this copy.
    EXPECT_EQ(controller->_btnOverdrawCount.get(), overdraw->btnRestC.get());
    EXPECT_EQ(copy->GetComponent<HeroTestController>()->animName, "win");
}

}  // namespace
