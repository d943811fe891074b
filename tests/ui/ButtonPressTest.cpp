/*
 * Presses buttons with simulated touches, mouse and submit input and checks which listeners run
 * and in what order. Bound callbacks append a word to the fixture's list seen, which is then
 * compared with the expected sequence; the press test collects its states in a vector of its own.
 * The name callback and the frame gate are static members of engine::Button, shared by all
 * buttons, so a test that depends on them sets them before it sends input.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIEventUtils.h"

namespace {

using Strings = std::vector<std::string>;

struct PressCase {
    std::string name;
    bool click;
    bool guide;
    Strings expected;
};

// GoogleTest finds this overload through the namespace of PressCase and prints the case name in
// failure messages instead of raw bytes.
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

using ButtonPress = uitest::UITest;

class ButtonPressOrder : public uitest::UITest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressOrder, GuideListenersRunBeforeClickListenersAndEachReachedEventReportsTheName) {
    engine::Button* button = MakeButton("btn_buy");
    // The click listener is bound before the guide listener, so the guide-first order in the Both
    // case cannot come from the order of binding.
    if (GetParam().click) UIEventUtils::BtnClick(button->gameObject(), [this] { seen.push_back("click"); });
    if (GetParam().guide) UIEventUtils::BtnGuideClick(button->gameObject(), [this] { seen.push_back("guide"); });
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(seen, GetParam().expected);
}

// Every event with a listener yields one name report. Its place differs: with a guide listener
// alone the report follows "guide", while with both bound one report precedes "guide" and another
// precedes "click".
INSTANTIATE_TEST_SUITE_P(
    Listeners, ButtonPressOrder,
    ::testing::Values(PressCase{"ClickOnly", true, false, {"name btn_buy", "click"}},
                      PressCase{"GuideOnly", false, true, {"guide", "name btn_buy"}},
                      PressCase{"Both", true, true, {"name btn_buy", "guide", "name btn_buy", "click"}},
                      PressCase{"Neither", false, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ButtonPress, EmptyNameOrNoNameCallbackSkipsTheReport) {
    engine::Button* button = MakeButton("");
    UIEventUtils::BtnClick(button->gameObject(), [this] { seen.push_back("click"); });
    touches.Tap(Screen({0, 0}));
    // The first tap had a callback but an empty name; this one has a name but no callback. The
    // click listener runs both times.
    engine::Button::clickNameCallFun = nullptr;
    button->gameObject()->setName("named");
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(seen, (Strings{"click", "click"}));
}

using FrameGate = uitest::UITest;

TEST_F(FrameGate, WithTheGateOnOnlyTheFirstClickOfAFrameRuns) {
    engine::Button::isOnOffMaskMark = true;
    engine::Button::clickNameCallFun = nullptr;
    engine::Button* a = MakeButton("a", {-100, 0});
    engine::Button* b = MakeButton("b", {100, 0});
    UIEventUtils::BtnClick(a->gameObject(), [this] { seen.push_back("a"); });
    UIEventUtils::BtnClick(b->gameObject(), [this] { seen.push_back("b"); });
    // Both fingers go down in one frame and up in the next, so the two clicks compete within a
    // single frame.
    touches.Frame({{0, Screen({-100, 0}), engine::TouchPhase::Began}, {1, Screen({100, 0}), engine::TouchPhase::Began}});
    touches.Frame({{0, Screen({-100, 0}), engine::TouchPhase::Ended}, {1, Screen({100, 0}), engine::TouchPhase::Ended}});
    EXPECT_EQ(seen, (Strings{"a"}));
    touches.Tap(Screen({100, 0}));  // a new frame clears the gate
    EXPECT_EQ(seen, (Strings{"a", "b"}));
    engine::Button::isOnOffMaskMark = false;
    // With the gate off the same two-finger press runs both listeners, which adds "a" and "b" to
    // the two entries already there.
    touches.Frame({{0, Screen({-100, 0}), engine::TouchPhase::Began}, {1, Screen({100, 0}), engine::TouchPhase::Began}});
    touches.Frame({{0, Screen({-100, 0}), engine::TouchPhase::Ended}, {1, Screen({100, 0}), engine::TouchPhase::Ended}});
    EXPECT_EQ(seen, (Strings{"a", "b", "a", "b"}));
}

TEST_F(FrameGate, RightButtonDoesNothingAndSubmitPressesWithoutTheGate) {
    engine::Button::isOnOffMaskMark = true;
    engine::Button::clickNameCallFun = nullptr;
    engine::Button* button = MakeButton("ok");
    UIEventUtils::BtnClick(button->gameObject(), [this] { seen.push_back("click"); });
    engine::Input::SetMousePosition(Screen({0, 0}));
    engine::Input::SetMouseButton(1, true);
    Frames(1);
    engine::Input::SetMouseButton(1, false);
    Frames(1);
    EXPECT_EQ(seen, Strings{});
    // The Submit input further down carries no position, so the button has to be the selected
    // object to receive it.
    eventSystem->SetSelectedGameObject(button->gameObject());
    engine::Button::maskMark = true;  // as if a click had already passed this frame
    // This direct call gives the first "click" although the mark is set; the Submit input gives
    // the second. The temporary event data lives until the call returns.
    button->OnSubmit(*std::make_unique<engine::BaseEventData>(eventSystem));
    engine::Input::SetButton("Submit", true);
    Frames(1);
    engine::Input::SetButton("Submit", false);
    EXPECT_EQ(seen, (Strings{"click", "click"}));
    // Input state is static and would otherwise carry over into the next test.
    engine::Input::Reset();
}

TEST_F(ButtonPress, OnPressAddsAButtonAndReportsPressAndRelease) {
    // The target starts without a Button; the assertion below shows that binding a press listener
    // added one.
    engine::GameObject* plain = Target("icon", {40, 40})->gameObject();
    std::vector<bool> states;
    UIEventUtils::OnPress(plain, [&](bool down) { states.push_back(down); });
    ASSERT_NE(plain->GetComponent<engine::Button>(), nullptr);
    touches.Down(Screen({0, 0}));
    touches.Up(Screen({0, 0}));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    UIEventUtils::BtnRemovePressAll(plain);
    touches.Tap(Screen({0, 0}));
    // The tap after the removal adds nothing, so the count stays at the two states from the first
    // press.
    EXPECT_EQ(states.size(), 2u);
}

}  // namespace
