/*
 * Drives alerts and the loading screen from Lua through the exported UI functions. Scripts store
 * what they see in global variables, which the C++ side reads back, and a tap is injected between
 * two scripts so that a callback can run in between. A screen's state is checked from both sides:
 * the object the script holds, and whether the manager reports the screen as open.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "tests/support/BoundScripts.h"
#include "tests/support/InjectedTouches.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/lua/UIExports.h"

namespace {

// The screen world with an event system on the loading root, and a real interpreter with the
// UI exports bound as the Lua host binds them.
class ScreensLua : public screentest::ScreenTest {
protected:
    // The exports are registered before the interpreter starts, and TearDown goes in reverse so
    // that no script is running when they are removed.
    void SetUp() override {
        ScreenTest::SetUp();
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();
        // Without a raycaster on this root, taps would find none of the graphics beneath it.
        loadingRoot->AddComponent<engine::GraphicRaycaster>();
        UIExports::Register();
        scripts.Start();
    }
    void TearDown() override {
        scripts.Stop();
        UIExports::Unregister();
        ScreenTest::TearDown();
    }
    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }

    luatest::BoundScripts scripts;
    testsupport::InjectedTouches touches{world};
};

// The no button sits 160 right of and 200 below the centre of the 1920 x 1080 screen.
TEST_F(ScreensLua, AScriptOpensAnAlertAndATapOnItsButtonClosesIt) {
    // The variables are left global on purpose: Global reads them by name, and the second script
    // still needs answers.
    ASSERT_TRUE(Run(R"(
        answers = {}
        alert = UIManager.ShowAlert("Leave", "Leave the battle?", "Stay", "Leave", false, function(stay)
            answers[#answers + 1] = tostring(stay)
        end, nil, true)
        shown = table.concat({ alert.UIName, tostring(UIManager.IsOpen("ui_alert")) }, ",")
    )"));
    EXPECT_EQ(scripts.Global<std::string>("shown"), "ui_alert,true");
    // Screen coordinates start at the bottom left, so the button is at (1120, 340). Its tap passes
    // false to the callback and closes the alert.
    touches.Tap({960 + 160, 540 - 200});
    ASSERT_TRUE(Run(R"(
        after = table.concat({ table.concat(answers, ";"), tostring(UIManager.IsOpen("ui_alert")) }, ",")
    )"));
    EXPECT_EQ(scripts.Global<std::string>("after"), "false,false");
}

TEST_F(ScreensLua, ADeadScreenReadsAsNilAndNotOpen) {
    // Destroying the object behind the manager's back leaves its entry in place. Until Close
    // removes that entry, showing the alert again yields nil; afterwards a new one can be created.
    ASSERT_TRUE(Run(R"(
        local alert = UIManager.ShowConfirmAlert("t", "m", "ok", false, nil, nil, true)
        UGUITools.DestroyImmediate(alert.gameObject)
        again = UIManager.ShowConfirmAlert("t", "again", "ok", false, nil, nil, true)
        dead = table.concat({ tostring(again == nil), tostring(UIManager.IsOpen("ui_alert")) }, ",")
        UIManager.Close("ui_alert")
        fresh = UIManager.ShowConfirmAlert("t", "fresh", "ok", false, nil, nil, true) ~= nil
    )"));
    EXPECT_EQ(scripts.Global<std::string>("dead"), "true,false");
    EXPECT_EQ(scripts.Global<bool>("fresh"), true);
}

TEST_F(ScreensLua, AScriptDrivesTheLoadingScreen) {
    // Setting the version before the screen exists has no effect and raises no error.
    // SetLoadingProgress picks its form by its arguments: a string goes to the label, a number
    // with false sets the slider at once, and a number with a duration and true starts a glide, so
    // the slider still reads 0.25 here.
    ASSERT_TRUE(Run(R"(
        UIManager.SetLoadingVersion("too early")
        loading = UIManager.ShowLoading()
        UIManager.SetLoadingVersion("1.0.7")
        UIManager.SetLoadingProgress("half way")
        UIManager.SetLoadingProgress(0.25, false)
        UIManager.SetLoadingProgress(0.75, 1.0, true)
        UIManager.isPostUI = false
        seen = table.concat({ loading.VersionLabel.text, loading.ProgressLabel.text,
                              string.format("%.2f", loading.ProgressSlider.value), tostring(UIManager.changeUIRoot) }, ",")
    )"));
    EXPECT_EQ(scripts.Global<std::string>("seen"), "1.0.7,half way,0.25,false");
    Frames(10);
    ASSERT_TRUE(Run(R"(glided = string.format("%.2f", loading.ProgressSlider.value) UIManager.Close("ui_loading"))"));
    // Ten frames cover four tenths of the way from 0.25 to 0.75: 0.25 + 0.4 * 0.5 = 0.45.
    EXPECT_EQ(scripts.Global<std::string>("glided"), "0.45");
    EXPECT_FALSE(UIManager::IsOpen("ui_loading"));
}

}  // namespace
