/*
 * Tests the UIEventUtils helpers that bind functions to buttons, drags, sliders, toggles, input
 * fields and links, and then the link text itself. The binding tests attach callbacks that write
 * to seen, act through touches or setters, and compare the recorded order. The link tests read the
 * static list of opened addresses, which LinkHandler clears before and after each test. The final
 * test calls a static counting function and needs no scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/services/Application.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/ui/UIFixture.h"
#include "ui/text/HyperlinkText.h"
#include "ui/UIEventUtils.h"

namespace {

using Strings = std::vector<std::string>;
using Bindings = uitest::UITest;

TEST_F(Bindings, BindingsOnObjectsWithoutTheComponentDoNothing) {
    // The element carries exactly one component, and the count is checked again at the end: none
    // of these helpers may add a missing control.
    engine::GameObject* bare = Element("bare", {10, 10});
    int calls = 0;
    // The lambda may be copied by each binding, but all copies raise the same counter because it
    // is captured by reference.
    auto count = [&] { ++calls; };
    UIEventUtils::BtnClick(bare, count);
    UIEventUtils::BtnGuideClick(bare, count);
    // The predicate accepts everything, so nothing but the missing button keeps this call from
    // removing a listener.
    UIEventUtils::BtnRemoveClick(bare, [](const UIEventUtils::Action&) { return true; });
    UIEventUtils::BtnRemoveAllGuideClick(bare);
    UIEventUtils::BtnRemovePressAll(bare);
    UIEventUtils::ToggleChange(bare, [&](bool) { ++calls; });
    UIEventUtils::InputChange(bare, [&](const std::string&) { ++calls; });
    UIEventUtils::SetUrlTouch(bare);
    UIEventUtils::BtnClick(nullptr, count);
    EXPECT_EQ(bare->components().size(), 1u);
    EXPECT_EQ(calls, 0);
}

TEST_F(Bindings, AbsentSliderOrScrollViewIsAnError) {
    // These two take the control itself and not an object that might lack one, so a null pointer
    // throws instead of being ignored.
    EXPECT_THROW(UIEventUtils::SliderOnValueChanged(nullptr, [](float) {}), std::invalid_argument);
    EXPECT_THROW(UIEventUtils::ScrollRectOnValueChanged(nullptr, [](float, float) {}), std::invalid_argument);
}

TEST_F(Bindings, RemovalTakesOnlyTheMatchingListenerAndEmptyFunctionsAreNotAdded) {
    engine::Button* button = MakeButton("b");
    engine::Button::clickNameCallFun = nullptr;
    // Calling an empty std::function throws, so an empty action must not be stored; the button
    // still counts as having no listener.
    UIEventUtils::BtnClick(button->gameObject(), UIEventUtils::Action());
    EXPECT_FALSE(button->GetIsAddListerner());
    UIEventUtils::BtnClick(button->gameObject(), [this] { seen.push_back("keep"); });
    UIEventUtils::BtnClick(button->gameObject(), [this] { seen.push_back("drop"); });
    int visited = 0;
    // Functions held in std::function cannot be compared with each other, so the listener to
    // remove is picked by a predicate. Listeners are visited in binding order: the counter gives 1
    // for "keep", which stays, and 2 for "drop", which is removed.
    UIEventUtils::BtnRemoveClick(button->gameObject(), [&](const UIEventUtils::Action&) { return ++visited == 2; });
    UIEventUtils::BtnGuideClick(button->gameObject(), [this] { seen.push_back("guide"); });
    // This clears the guide listeners and must leave the click listener "keep" in place.
    UIEventUtils::BtnRemoveAllGuideClick(button->gameObject());
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(seen, Strings{"keep"});
}

TEST_F(Bindings, DragBindingsAppendEntriesAndPassTheMovement) {
    engine::GameObject* card = Target("card", {100, 100})->gameObject();
    // Binding the same event twice shows that a second binding is appended and does not replace
    // the first, hence the two equal drag entries for a single move.
    for (int i = 0; i < 2; ++i) {
        UIEventUtils::Drag(card, [this](float dx, float dy) { seen.push_back("drag " + std::to_string(int(dx)) + "," + std::to_string(int(dy))); });
    }
    UIEventUtils::BeginDrag(card, [this] { seen.push_back("begin"); });
    UIEventUtils::EndDrag(card, [this] { seen.push_back("end"); });
    touches.Down(Screen({0, 0}));
    touches.Move(Screen({20, 5}));
    // The release happens at the same point as the last move, so no further drag step appears
    // before "end". The one move from (0, 0) to (20, 5) is reported as the difference 20,5.
    touches.Up(Screen({20, 5}));
    EXPECT_EQ(seen, (Strings{"begin", "drag 20,5", "drag 20,5", "end"}));
}

TEST_F(Bindings, ValueBindingsReachTheirControls) {
    auto* slider = Target("slider", {100, 20}, {0, 100})->gameObject()->AddComponent<engine::Slider>();
    auto* toggle = Target("toggle", {20, 20}, {-150, 0})->gameObject()->AddComponent<engine::Toggle>();
    auto* field = Target("field", {80, 20}, {150, 0})->gameObject()->AddComponent<engine::InputField>();
    UIEventUtils::SliderOnValueChanged(slider, [this](float v) { seen.push_back("slider " + std::to_string(v)); });
    UIEventUtils::ToggleChange(toggle->gameObject(), [this](bool on) { seen.push_back(on ? "on" : "off"); });
    UIEventUtils::InputChange(field->gameObject(), [this](const std::string& t) { seen.push_back("text " + t); });
    UIEventUtils::InputEditEnd(field->gameObject(), [this](const std::string& t) { seen.push_back("end " + t); });
    UIEventUtils::InputKeyboardActive(field->gameObject(), [this](bool open) { seen.push_back(open ? "keyboard" : "closed"); });
    // A value set from code reaches the listener as well. std::to_string prints six decimals,
    // which gives "slider 0.500000".
    slider->setValue(0.5f);
    // The toggle starts switched on, so the first tap reports "off".
    touches.Tap(Screen({-150, 0}));
    touches.Tap(Screen({150, 0}));
    field->setText("hi");
    // Ending the edit closes the keyboard first and reports the final text afterwards, so "closed"
    // comes before "end hi".
    field->DeactivateInputField();
    EXPECT_EQ(seen, (Strings{"slider 0.500000", "off", "keyboard", "text hi", "closed", "end hi"}));
}

class LinkHandler : public uitest::UITest {
protected:
    // The list of opened addresses is static, so entries left by an earlier test would otherwise
    // be counted here.
    void SetUp() override {
        uitest::UITest::SetUp();
        engine::Application::ClearOpenedURLsForTests();
    }
    void TearDown() override {
        engine::Application::ClearOpenedURLsForTests();
        uitest::UITest::TearDown();
    }
};

TEST_F(LinkHandler, OpensOnlyWebLinks) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/news", true}, {"HTTP://example.org", true},     {"javascript:alert(1)", false},
        {"file:///data/secret", false},      {"intent://scan#Intent", false}, {"http://", false},
        {"market://details?id=x", false},    {"https:///path", false},        {"http://a b", false},
    };
    std::vector<std::string> expected;
    for (const auto& [url, opens] : cases) {
        UIEventUtils::OnUrlClick(url);
        if (opens) expected.push_back(url);
    }
    // Comparing the whole list checks two things: a refused link would show up as an extra entry,
    // and an accepted one must be recorded exactly as given, including the capitals of "HTTP".
    EXPECT_EQ(engine::Application::OpenedURLs(), expected);
}

TEST_F(LinkHandler, ARefusedLinkIsLoggedWithoutItsQuery) {
    testsupport::EngineLogCapture log;
    UIEventUtils::OnUrlClick("market://details?id=x&token=secret");
    ASSERT_EQ(log.count(engine::LogType::Warning), 1u);
    const std::string line = log.messages().front().condition;
    // The logged line still names the scheme and host, enough to trace the link, while everything
    // from the question mark on is left out.
    EXPECT_NE(line.find("market://details"), std::string::npos) << line;
    EXPECT_EQ(line.find("token"), std::string::npos) << line;
}

TEST_F(LinkHandler, TappingALinkReachesTheBoundFunctionOrTheDefaultHandler) {
    engine::GameObject* chat = Element("chat", {300, 40});
    auto* text = chat->AddComponent<HyperlinkText>();
    text->setFont(TableFont());
    text->fontSize = 10;
    text->setText("see <a href=http://a.example>news</a> now");
    // The link list is read after a frame has run, which gives the text time to parse its markup.
    Frames(1);
    ASSERT_EQ(text->hrefInfos().size(), 1u);
    EXPECT_EQ(text->hrefInfos()[0].name, "http://a.example");
    // Without a function the default handler receives the address, so the tap shows up in the
    // opened list.
    UIEventUtils::SetUrlTouch(chat);
    // "see " is 35 wide from the left edge (-150); the link's letters start at -115.
    touches.Tap(Screen({-100, 15}));
    // x = 100 lies beyond the link's letters, so the opened list still holds a single entry.
    touches.Tap(Screen({100, 15}));  // outside the link
    EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"http://a.example"}));
    // With a function bound, the same tap passes the address to it.
    UIEventUtils::SetUrlTouch(chat, [this](const std::string& url) { seen.push_back(url); });
    touches.Tap(Screen({-100, 15}));
    EXPECT_EQ(seen, Strings{"http://a.example"});
}

TEST(HyperlinkVisibleCount, CountsDrawnCharactersAndNothingPastTheEnd) {
    const auto visible = [](std::u16string_view text) {
        // Every character gets width 1, so differences in the count come from the text and not
        // from the layout data.
        std::vector<engine::UICharInfo> chars(text.size(), engine::UICharInfo{{}, 1});
        return HyperlinkText::GetVisibleCount(chars, 0, static_cast<int>(text.size()), text);
    };
    // The space is not counted, which leaves 2 of the 3 characters.
    EXPECT_EQ(visible(u"a b"), 2);
    std::vector<engine::UICharInfo> two(2, engine::UICharInfo{{}, 1});
    // Starting at 1 and asking for 2 would run past the two entries, so the result is 0 and not a
    // partial count.
    EXPECT_EQ(HyperlinkText::GetVisibleCount(two, 1, 2, u"ab"), 0);
    EXPECT_EQ(HyperlinkText::GetVisibleCount(two, 0, 0, u"ab"), 0);
}

}  // namespace
