/*
 * Drives canvas controls with simulated touches, mouse input and keyboard text, and checks which
 * object is hit and which callbacks fire. Tests place elements by canvas coordinates with the
 * origin in the middle, and Screen turns such a point into the screen position that the input
 * helpers and raycasts take. Listeners append to local vectors or counters, so the order and
 * number of events can be compared as a whole. Input takes effect when a frame is run, so presses,
 * moves and releases are separate steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class CanvasEvents : public testsupport::CanvasTest {
protected:
    // The base fixture is set up first, because WithEvents adds to it; the event system it
    // provides is what TopAt and the touch tests rely on.
    void SetUp() override {
        testsupport::CanvasTest::SetUp();
        WithEvents();
    }
    // Returns the name of the first raycast hit, which is the topmost one, or an empty string when
    // nothing is hit.
    std::string TopAt(Vector2 screen) {
        engine::PointerEventData data(eventSystem);
        data.position = screen;
        std::vector<engine::RaycastResult> hits;
        eventSystem->RaycastAll(data, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
};

// Both targets are centred on the origin, so front reaches x = 20 and back reaches x = 50. Hence 0
// hits both and the later sibling wins, 45 hits back alone, and 80 misses both.
TEST_F(CanvasEvents, RaycastFindsTheTopmostGraphic) {
    Target("back", {100, 100});
    Target("front", {40, 40});
    EXPECT_EQ(TopAt(Screen({0, 0})), "front");
    EXPECT_EQ(TopAt(Screen({45, 0})), "back");
    EXPECT_EQ(TopAt(Screen({80, 0})), "");
}

TEST_F(CanvasEvents, WhatKeepsAGraphicFromBeingHit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the lambdas capture nothing; they change the
        // front image through the argument.
        void (*spoil)(engine::Image& front);
    };
    const Case cases[] = {
        {"not a raycast target", [](engine::Image& f) { f.raycastTarget = false; }},
        {"disabled", [](engine::Image& f) { f.setEnabled(false); }},
        {"inactive", [](engine::Image& f) { f.gameObject()->SetActive(false); }},
        {"group blocks no raycasts", [](engine::Image& f) { f.gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target("back", {100, 100});
        engine::Image* front = Target("front", {40, 40});
        c.spoil(*front);
        EXPECT_EQ(TopAt(Screen({0, 0})), "back");
        // Counts down so that the remaining indexes stay valid even if a destroyed child leaves
        // the list at once. Clearing the canvas keeps one case's targets from being hit in the
        // next.
        for (int i = canvasObject->transform()->childCount() - 1; i >= 0; --i)
            engine::Object::Destroy(canvasObject->transform()->GetChild(i)->gameObject());
        Frames(1);
    }
}

// The lower item is created last and is larger, so neither creation order nor size can explain the
// first result. The expectations need the fixture canvas's sorting order to lie between -1 and 5.
TEST_F(CanvasEvents, HigherSortingCanvasWinsOverDrawOrder) {
    GameObject* upper = engine::GameObject::CreateUI("Upper");
    auto* upperCanvas = upper->AddComponent<engine::Canvas>();
    upper->AddComponent<engine::GraphicRaycaster>();
    upperCanvas->setSortingOrder(5);
    GameObject* item = engine::GameObject::CreateUI("upper-item", upper->transform());
    dynamic_cast<engine::RectTransform*>(item->transform())->setSizeDelta({20, 20});
    item->AddComponent<engine::Image>();
    Target("lower-item", {100, 100});
    EXPECT_EQ(TopAt(Screen({0, 0})), "upper-item");
    upperCanvas->setSortingOrder(-1);
    EXPECT_EQ(TopAt(Screen({0, 0})), "lower-item");
}

// The viewport covers x from -25 to 25 and the row from -100 to 100. The point at 10 lies in both;
// the point at 80 is on the row but outside the mask, so it hits nothing.
TEST_F(CanvasEvents, RectMaskCutsRaycastsOutsideIt) {
    GameObject* viewport = Element("viewport", {50, 50});
    viewport->AddComponent<engine::RectMask2D>();
    engine::Image* inside = Target("row", {200, 20}, {0, 0}, viewport);
    inside->setMaskable2D(true);
    EXPECT_EQ(TopAt(Screen({10, 0})), "row");
    EXPECT_EQ(TopAt(Screen({80, 0})), "");
    engine::Image* far = Target("far", {10, 10}, {100, 100}, viewport);
    far->setMaskable2D(true);
    // Culling is worked out during a canvas update, so it is forced before culled() is read. The
    // far item spans 95 to 105 on both axes and misses the viewport entirely, while the row
    // overlaps it and stays.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(far->culled());
    EXPECT_FALSE(inside->culled());
    // Leaving the mask clears the culled flag at once, with no further canvas update.
    far->setMaskable2D(false);
    EXPECT_FALSE(far->culled());
}

TEST_F(CanvasEvents, TapClicksAButtonReleasedOverIt) {
    auto* button = Target("ok", {60, 30})->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    touches.Down(Screen({0, 0}));
    touches.Up(Screen({150, 100}));  // released elsewhere
    EXPECT_EQ(clicks, 1);
    button->setInteractable(false);
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

// A drag taken by a parent (a scroll view around a button) cancels the child's click.
TEST_F(CanvasEvents, DragGoesToTheParentsTriggerAndCancelsTheClick) {
    GameObject* list = Target("list", {100, 100})->gameObject();
    auto* trigger = list->AddComponent<engine::EventTrigger>();
    auto* button = Target("item", {60, 60}, {}, list)->gameObject()->AddComponent<engine::Button>();
    std::vector<std::string> seen;
    auto record = [&](engine::EventTriggerType type, const char* name) {
        // The name is captured by value because it is a parameter of record, gone once record
        // returns; the vector lives in the test body and can be captured by reference. The cast to
        // pointer data holds for the drag events registered here.
        trigger->AddEntry(type).callback.AddListener([&seen, name](engine::BaseEventData& data) {
            const auto& pointer = static_cast<engine::PointerEventData&>(data);
            seen.push_back(std::string(name) + " " + std::to_string(static_cast<int>(pointer.delta.x)));
        });
    };
    record(engine::EventTriggerType::BeginDrag, "begin");
    record(engine::EventTriggerType::Drag, "drag");
    record(engine::EventTriggerType::EndDrag, "end");
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    touches.Down(Screen({0, 0}));
    touches.Move(Screen({5, 0}));   // under the threshold
    touches.Move(Screen({25, 0}));
    touches.Up(Screen({25, 0}));
    // The delta is measured from the previous position, not from the press: 25 - 5 = 20. Begin and
    // the first drag arrive for the same move, and the release at an unchanged position gives 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 20", "drag 20", "end 0"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasEvents, TheSecondFingerIsItsOwnPointer) {
    auto* a = Target("a", {40, 40}, {-100, 0})->gameObject()->AddComponent<engine::Button>();
    auto* b = Target("b", {40, 40}, {100, 0})->gameObject()->AddComponent<engine::Button>();
    std::vector<std::string> clicks;
    a->onClick().AddListener([&] { clicks.push_back("a"); });
    b->onClick().AddListener([&] { clicks.push_back("b"); });
    // Both fingers go down in one frame and up in the next, under ids 0 and 1. If they shared
    // press state, one press would overwrite the other and a click would be lost.
    touches.Frame({{0, Screen({-100, 0}), engine::TouchPhase::Began}, {1, Screen({100, 0}), engine::TouchPhase::Began}});
    touches.Frame({{0, Screen({-100, 0}), engine::TouchPhase::Ended}, {1, Screen({100, 0}), engine::TouchPhase::Ended}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CanvasEvents, MouseClicksWithTheLeftButtonOnly) {
    auto* button = Target("ok", {60, 30})->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    engine::Input::SetMousePosition(Screen({0, 0}));
    // Button 1 goes first and must add nothing; button 0 then gives the single click. A frame runs
    // after the press and after the release, so both states are seen.
    for (int mouseButton : {1, 0}) {
        engine::Input::SetMouseButton(mouseButton, true);
        Frames(1);
        engine::Input::SetMouseButton(mouseButton, false);
        Frames(1);
    }
    EXPECT_EQ(clicks, 1);
    // The mouse state is static, so it is reset here to keep the position from reaching later
    // tests.
    engine::Input::Reset();
}

TEST_F(CanvasEvents, SliderFollowsThePointerAlongItsRectangle) {
    auto* slider = Target("slider", {200, 20})->gameObject()->AddComponent<engine::Slider>();
    slider->setMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    touches.Down(Screen({50, 0}));
    touches.Move(Screen({-100, 0}));
    touches.Up(Screen({-100, 0}));
    // The slider spans x from -100 to 100, so a press at 50 gives (50 + 100) / 200 x 10 = 7.5, and
    // the left edge gives 0. The release at the same point changes nothing and reports nothing.
    EXPECT_EQ(values, (std::vector<float>{7.5f, 0}));
    slider->setWholeNumbers(true);
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // Values above the maximum are clamped to it.
    slider->setValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(CanvasEvents, ToggleFlipsAndGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<engine::ToggleGroup>();
    auto* first = Target("first", {40, 40}, {-100, 0})->gameObject()->AddComponent<engine::Toggle>();
    auto* second = Target("second", {40, 40}, {100, 0})->gameObject()->AddComponent<engine::Toggle>();
    // Switched off before joining, so the group starts with one toggle on and the later tap is
    // what turns the first one off.
    second->SetIsOnWithoutNotify(false);
    first->setGroup(group);
    second->setGroup(group);
    std::vector<bool> firstChanges;
    first->onValueChanged.AddListener([&](bool on) { firstChanges.push_back(on); });
    touches.Tap(Screen({100, 0}));
    EXPECT_TRUE(second->isOn());
    EXPECT_FALSE(first->isOn());
    touches.Tap(Screen({100, 0}));  // the last one on stays on
    EXPECT_TRUE(second->isOn());
    // One entry: the second tap left the group unchanged, so no further change was reported.
    EXPECT_EQ(firstChanges, (std::vector<bool>{false}));
}

TEST_F(CanvasEvents, ScrollViewDragMovesTheContentAndReportsIt) {
    GameObject* view = Target("view", {100, 100})->gameObject();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The view spans y from -50 to 50 and the content from -250 to 50, which leaves 300 - 100 =
    // 200 units to scroll.
    GameObject* contentObject = Element("content", {100, 300}, {0, -100}, view);  // top edges meet
    auto* content = dynamic_cast<engine::RectTransform*>(contentObject->transform());
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content stays where the drag left it, so exact positions can be
    // compared.
    scroll->inertia = false;
    std::vector<float> positions;
    scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p.y); });
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    touches.Down(Screen({0, 0}));
    touches.Move(Screen({0, 20}));  // the drag starts here
    touches.Move(Screen({0, 120}));
    touches.Up(Screen({0, 120}));
    // Movement counts from where the drag began: 120 - 20 = 100, so the content goes from -100 to
    // 0. That is half of the 200 units, hence the position 0.5, where 1 is the top and 0 the
    // bottom.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 0.5f);
    scroll->setNormalizedPosition({0, 0});
    // At position 0 the bottom edges meet: 100 - 150 = -50.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
}

TEST_F(CanvasEvents, InputFieldReportsKeyboardTextAndEnd) {
    auto* field = Target("name", {100, 30})->gameObject()->AddComponent<engine::InputField>();
    field->characterLimit = 5;
    std::vector<std::string> events;
    field->onKeyboardActive.AddListener([&](bool open) { events.push_back(open ? "open" : "closed"); });
    field->onValueChanged.AddListener([&](const std::string& t) { events.push_back("value " + t); });
    field->onEndEdit.AddListener([&](const std::string& t) { events.push_back("end " + t); });
    touches.Tap(Screen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(engine::TouchScreenKeyboard::visible());
    // The limit of 5 cuts this to "Aurel" before the value is reported. The idle frames let the
    // field pick up the typed text first and the finished keyboard second, which gives the order
    // checked below.
    engine::TouchScreenKeyboard::Type("Aurelia");
    touches.Idle();
    engine::TouchScreenKeyboard::Finish(engine::TouchScreenKeyboard::Status::Done);
    touches.Idle();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "value Aurel", "closed", "end Aurel"}));
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
