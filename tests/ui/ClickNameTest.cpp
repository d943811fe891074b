/*
 * Checks how the name of a tapped object is reported, first through the event system's callback
 * and then through components that feed the script host's click trail. ClickNameCheck collects
 * callback results in seen, while the trail tests build a small scene by hand, tap it and parse
 * the JSON that the manager returns. Those tests set the static screen size to 400 by 300 so that
 * pixel positions are easy to work out, and put 1280 by 720 back at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/InjectedTouches.h"
#include "tests/support/ScriptHostFixture.h"
#include "tests/ui/UIFixture.h"
#include "ui/EventSystemCheckClick.h"
#include "ui/RayCheckClick.h"
#include "ui/UIEventUtils.h"

namespace {

using Strings = std::vector<std::string>;

class ClickNameCheck : public uitest::UITest {
protected:
    // The base setup has to run first: it prepares the event system used here, and the button's
    // own name callback is cleared afterwards so that its reports do not mix with the ones under
    // test.
    void SetUp() override {
        UITest::SetUp();
        engine::Button::clickNameCallFun = nullptr;
        eventSystem->clickNameCallFun = [this](const std::string& name, const std::string& raycaster) {
            seen.push_back(name + " via " + raycaster);
        };
    }
};

TEST_F(ClickNameCheck, ReportsPressedObjectsButNotButtonsNobodyBound) {
    Target("icon", {40, 40}, {-100, 0});
    engine::Button* silent = MakeButton("silent", {0, 0});
    engine::Button* bound = MakeButton("bound", {100, 0});
    // An empty function is enough: what counts is that a listener exists, not what it does.
    UIEventUtils::BtnClick(bound->gameObject(), [] {});
    touches.Tap(Screen({-100, 0}));
    touches.Tap(Screen({0, 0}));
    touches.Tap(Screen({100, 0}));
    // The plain icon is reported without any listener, yet the button without one is left out, so
    // the missing entry for "silent" is a rule for buttons and not for every object.
    EXPECT_EQ(seen, (Strings{"icon via Canvas", "bound via Canvas"}));
    EXPECT_FALSE(silent->GetIsAddListerner());
}

TEST_F(ClickNameCheck, OnlyTheFirstTouchThatBeganIsReported) {
    Target("left", {40, 40}, {-100, 0});
    Target("right", {40, 40}, {100, 0});
    // Both touches begin in the same frame, and the ids start at 4, so the result cannot rest on a
    // finger numbered 0.
    touches.Frame({{4, Screen({-100, 0}), engine::TouchPhase::Began}, {5, Screen({100, 0}), engine::TouchPhase::Began}});
    EXPECT_EQ(seen, (Strings{"left via Canvas"}));
}

// The host's click trail receives what the components report.
class ClickTrailFeed : public hosttest::ScriptHostTest {
protected:
    struct Record {
        std::string name, sceneName, moduleName, clickType;
    };
    // The JSON must hold clickNameArr and all four keys as strings: the indexing here is on const
    // values and does not create a missing key.
    std::vector<Record> Trail() {
        std::vector<Record> records;
        const nlohmann::json trail = nlohmann::json::parse(manager->GetClickNameJson());
        for (const auto& node : trail["clickNameArr"]) {
            records.push_back({node["name"], node["sceneName"], node["moduleName"], node["clickType"]});
        }
        return records;
    }
};

TEST_F(ClickTrailFeed, EventSystemCheckClickSendsWindowRecords) {
    engine::Screen::width = 400;
    engine::Screen::height = 300;
    engine::GameObject* system = engine::GameObject::Create("EventSystem");
    system->AddComponent<engine::EventSystem>();
    system->AddComponent<engine::StandaloneInputModule>();
    auto* check = system->AddComponent<EventSystemCheckClick>();
    engine::GameObject* canvas = engine::GameObject::CreateUI("MainCanvas");
    canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::CreateUI("banner", canvas->transform())->AddComponent<engine::Image>();
    testsupport::InjectedTouches touches(world);
    // A frame runs before the first tap, and the assertion below confirms that the component has
    // its event system by then.
    touches.Idle();
    ASSERT_NE(check->sys.get(), nullptr);
    // (200, 150) is the exact middle of the 400 by 300 screen, where the banner lies with its
    // default position.
    touches.Tap({200, 150});
    const auto trail = Trail();
    ASSERT_EQ(trail.size(), 1u);
    EXPECT_EQ(trail[0].name, "banner");
    // For a window record the module name is that of the canvas above the tapped image.
    EXPECT_EQ(trail[0].moduleName, "MainCanvas");
    EXPECT_EQ(trail[0].clickType, "window");
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

TEST_F(ClickTrailFeed, RayCheckClickSendsSceneRecordsOfTheFirstTouch) {
    engine::Screen::width = 400;
    engine::Screen::height = 300;
    engine::SceneManager::SetActiveSceneName("Town");
    engine::GameObject* eye = engine::GameObject::Create("MainCamera");
    eye->transform()->setPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the view height is 150 units and the screen is 300 pixels high, so one unit equals one
    // pixel. Pixel (200, 150) meets the house at the origin, and pixel (300, 150) meets x = 100,
    // the middle of the tree's box from 80 to 120.
    camera->orthographicSize = 150;
    auto* check = eye->AddComponent<RayCheckClick>();
    engine::GameObject* house = engine::GameObject::Create("house");
    house->AddComponent<engine::BoxCollider>()->size = {40, 40, 1};
    engine::GameObject* tree = engine::GameObject::Create("tree");
    tree->transform()->setPosition({100, 0, 0});
    tree->AddComponent<engine::BoxCollider>()->size = {40, 40, 1};
    testsupport::InjectedTouches touches(world);
    touches.Idle();
    touches.Frame({{0, {200, 150}, engine::TouchPhase::Began}, {1, {300, 150}, engine::TouchPhase::Began}});
    // A touch that merely moves over the house adds no second record.
    touches.Frame({{0, {200, 150}, engine::TouchPhase::Moved}});
    touches.Frame({{0, {10, 10}, engine::TouchPhase::Began}});  // hits nothing
    const auto trail = Trail();
    ASSERT_EQ(trail.size(), 1u);
    EXPECT_EQ(trail[0].name, "house");
    EXPECT_EQ(trail[0].sceneName, "Town");
    EXPECT_EQ(trail[0].clickType, "scene");
    // The miss at (10, 10) cleared the target that the house had set, but its position was still
    // stored in mp.
    EXPECT_EQ(check->targetTransform.get(), nullptr);
    EXPECT_EQ(check->mp, (engine::Vector3{10, 10, 0}));
    // Called directly, TarRaycast accepts a touch in the Moved phase and finds the tree, so the
    // restriction to touches that began is not part of the ray test itself.
    engine::Input::SetTouches({{0, {300, 150}, engine::TouchPhase::Moved}});
    EXPECT_TRUE(check->TarRaycast());
    EXPECT_EQ(check->targetTransform.get(), tree->transform());
    // Input, scene name and screen size are static, so they are put back for the tests that
    // follow.
    engine::Input::Reset();
    engine::SceneManager::SetActiveSceneName("Main");
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

}  // namespace
