/*
 * Drives simulated touches through WidgetCamera and checks which object is hit and what its
 * components then do. The first tests query Raycast directly for depth order, exclusions and
 * several cameras. The later ones send press, move and release through the same dispatch to
 * listeners, buttons, messages and sounds. Screen() turns offsets from the view's centre into
 * touch positions, and widgets are centred on their own position, so a 50 wide widget at the
 * origin covers -25 to 25.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/KitComponents.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/PlaySound.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetSound.h"
#include "tests/support/WidgetFixture.h"

namespace {

using engine::EventListener;
using engine::GameObject;
using engine::Vector2;

class WidgetTouch : public testsupport::WidgetTest {
protected:
    // Turns a miss into an empty string, so hits and misses compare the same way.
    std::string HitAt(Vector2 screen) {
        GameObject* hit = engine::WidgetCamera::Raycast(screen);
        return hit ? hit->name() : "";
    }
};

TEST_F(WidgetTouch, TopmostWidgetWinsByPanelThenWidgetDepth) {
    Touchable("back", 200, 200)->depth = 1;
    Touchable("front", 50, 50)->depth = 5;
    EXPECT_EQ(HitAt(Screen({0, 0})), "front");
    // 80 is outside the front widget's half width of 25 but within the back one's 100; 150 misses
    // both.
    EXPECT_EQ(HitAt(Screen({80, 0})), "back");
    EXPECT_EQ(HitAt(Screen({150, 0})), "");

    GameObject* popup = GameObject::Create("popup", root->transform());
    popup->AddComponent<engine::Panel>()->setDepth(10);
    Touchable("dialog", 20, 20, {}, popup)->depth = 0;  // a low widget depth on a higher panel
    EXPECT_EQ(HitAt(Screen({0, 0})), "dialog");
}

TEST_F(WidgetTouch, WhatKeepsAWidgetFromBeingTouched) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // breaks a single condition on an otherwise touchable widget.
        void (*spoil)(engine::Widget& front, engine::Panel& panel);
    };
    const Case cases[] = {
        {"collider off", [](engine::Widget& f, engine::Panel&) { f.gameObject()->GetComponent<engine::BoxCollider>()->enabled = false; }},
        {"layer the camera does not see", [](engine::Widget& f, engine::Panel&) { f.gameObject()->setLayer(0); }},
        {"hit test says no", [](engine::Widget& f, engine::Panel&) { f.hitCheck = [](const engine::Vector3&) { return false; }; }},
        {"clipped away by the panel",
         [](engine::Widget&, engine::Panel& p) {
             p.clipping = engine::Panel::Clipping::SoftClip;
             // The region lies wholly to the right of the widget, which ends at x = 25.
             p.baseClipRegion = {100, 0, 40, 40};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is shared by all cases, so clipping set by one must be undone before the next.
        panel->clipping = engine::Panel::Clipping::None;
        engine::Widget* front = Touchable("front", 50, 50);
        c.spoil(*front, *panel);
        EXPECT_EQ(HitAt(Screen({0, 0})), "");
        // The frame lets the destruction finish, so the next case starts without this widget in
        // the way.
        engine::Object::Destroy(front->gameObject());
        Frames(1);
    }
}

TEST_F(WidgetTouch, AHigherCameraBlocksTheOnesBelow) {
    Touchable("world", 100, 100);
    GameObject* overlay = GameObject::Create("OverlayCamera");
    // Far from the main scene, so the two cameras look at separate places while sharing the same
    // screen points.
    overlay->transform()->setPosition({1000, 0, -100});
    auto* top = overlay->AddComponent<engine::Camera>();
    top->orthographic = true;
    top->orthographicSize = 150;
    top->depth = 3;
    top->cullingMask = 1 << 7;
    overlay->AddComponent<engine::WidgetCamera>();
    GameObject* blocker = GameObject::Create("blocker");
    blocker->setLayer(7);
    blocker->transform()->setPosition({1000, 0, 0});
    // A bare collider without a widget is enough to block. It reaches 30 from the overlay's
    // centre, so the ray at 50 misses it and falls through to the lower camera, where 50 is just
    // on the edge of "world".
    blocker->AddComponent<engine::BoxCollider>()->size = {60, 60, 1};
    EXPECT_EQ(HitAt(Screen({0, 0})), "blocker");
    EXPECT_EQ(HitAt(Screen({50, 0})), "world");
}

// A UI camera in a template made before the live one (a cached screen's own tree) neither takes
// the dispatch from the live camera nor raycasts.
TEST_F(WidgetTouch, AUICameraOfATemplateTakesNoPart) {
    engine::RegisterKitComponents();
    // The fixture's camera has to go first, so that the template's camera is created before the
    // live one below.
    engine::Object::Destroy(cameraObject);
    Frames(1);
    std::string why;
    // The template is held until the test ends, so its camera still exists while the live one
    // handles the tap.
    const auto screen = engine::GameObjectTemplate::FromJson(
        "screen", nlohmann::json::parse(R"({"name": "HeldCamera", "layer": 5, "position": [0, 0, -100], "components": [
            {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 150}}, {"type": "WidgetCamera"}]})"),
        {}, &why);
    ASSERT_TRUE(screen) << why;
    GameObject* live = GameObject::Create("UICamera");
    live->setLayer(kUILayer);
    live->transform()->setPosition({0, 0, -100});
    auto* view = live->AddComponent<engine::Camera>();
    view->orthographic = true;
    view->orthographicSize = 150;
    view->cullingMask = 1 << kUILayer;
    live->AddComponent<engine::WidgetCamera>();
    engine::Widget* target = Touchable("btn", 60, 60);
    int clicks = 0;
    EventListener::Get(*target->gameObject())->onClick = [&](GameObject*) { ++clicks; };
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(HitAt(Screen({0, 0})), "btn");
}

TEST_F(WidgetTouch, ListenerGetsPressClickAndGuideClickFirst) {
    engine::Widget* target = Touchable("btn", 60, 60);
    EventListener* listener = EventListener::Get(*target->gameObject());
    // A second Get returns the listener already there, so callbacks set through either pointer end
    // up on the same component.
    EXPECT_EQ(EventListener::Get(*target->gameObject()), listener);
    std::vector<std::string> seen;
    listener->onPress = [&](GameObject* o, bool down) { seen.push_back(o->name() + (down ? " down" : " up")); };
    listener->onClick = [&](GameObject*) { seen.push_back("click"); };
    listener->onGuideClick = [&](GameObject* o) {
        seen.push_back("guide");
        o->GetComponent<engine::BoxCollider>()->enabled = false;  // the tutorial closes the gate
    };
    touches.Tap(Screen({0, 0}));
    // No "click" follows: the guide callback runs first, and the collider it switches off cancels
    // the ordinary click.
    EXPECT_EQ(seen, (std::vector<std::string>{"btn down", "btn up", "guide"}));
}

TEST_F(WidgetTouch, DragPastTheThresholdStartsADragInsteadOfAClick) {
    engine::Widget* target = Touchable("card", 100, 100);
    EventListener* listener = EventListener::Get(*target->gameObject());
    std::vector<std::string> seen;
    listener->onClick = [&](GameObject*) { seen.push_back("click"); };
    listener->onDragStart = [&](GameObject*) { seen.push_back("start"); };
    listener->onDrag = [&](GameObject*, Vector2 d) { seen.push_back("drag " + std::to_string(static_cast<int>(d.x))); };
    listener->onDragEnd = [&](GameObject*) { seen.push_back("end"); };
    touches.Down(Screen({0, 0}));
    touches.Move(Screen({30, 0}));
    touches.Move(Screen({45, 0}));
    touches.Up(Screen({45, 0}));
    // The move to 30 passes the threshold and is spent on "start"; the next move reports only its
    // own step, 45 - 30 = 15. Once a drag has begun, the release gives "end" and no click.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "drag 15", "end"}));
}

TEST_F(WidgetTouch, ReleasingOffTheObjectIsNoClick) {
    int clicks = 0;
    auto* button = Touchable("ok", 40, 40)->gameObject()->AddComponent<engine::WidgetButton>();
    button->onClick.AddListener([&] { ++clicks; });
    touches.Down(Screen({0, 0}));
    touches.Up(Screen({100, 100}));
    EXPECT_EQ(clicks, 0);
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    button->setIsEnabled(false);
    touches.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, ButtonTintsItsWidgetByState) {
    engine::Widget* widget = Touchable("ok", 40, 40);
    // Set before the button is added and unlike its state colours, so the release check proves
    // that the widget's own colour comes back.
    widget->color = {1, 0, 0, 1};
    auto* button = widget->gameObject()->AddComponent<engine::WidgetButton>();
    touches.Down(Screen({0, 0}));
    EXPECT_EQ(widget->color, button->pressed);
    touches.Up(Screen({0, 0}));
    EXPECT_EQ(widget->color, (engine::Color{1, 0, 0, 1}));
    button->setIsEnabled(false);
    EXPECT_EQ(widget->color, button->disabledColor);
}

// Needs both bases: Behaviour lets it be added as a component, and the receiver interface is how
// the message gets to it.
class MessageProbe : public engine::Behaviour, public engine::WidgetMessageReceiver {
public:
    void OnWidgetMessage(const std::string& function, GameObject* sender) override { got.push_back(function + " from " + sender->name()); }
    std::vector<std::string> got;
};

TEST_F(WidgetTouch, ButtonMessageReachesItsTargetOnItsTrigger) {
    GameObject* screen = GameObject::Create("screen");
    auto* probe = screen->AddComponent<MessageProbe>();
    engine::Widget* close = Touchable("btn_close", 40, 40);
    auto* message = close->gameObject()->AddComponent<engine::ButtonMessage>();
    message->target = screen;
    message->functionName = "OnClickClose";
    touches.Tap(Screen({0, 0}));
    message->trigger = engine::ButtonMessage::Trigger::OnPress;
    touches.Tap(Screen({0, 0}));
    // One entry per tap: the first comes from the default trigger, the second from the press. With
    // OnPress set, the release adds nothing.
    EXPECT_EQ(probe->got, (std::vector<std::string>{"OnClickClose from btn_close", "OnClickClose from btn_close"}));
}

TEST_F(WidgetTouch, PlaySoundGoesThroughTheKitsHook) {
    std::vector<std::string> played;
    engine::WidgetSound::SetPlayer([&](const std::shared_ptr<engine::Asset>& clip, float volume, float pitch) {
        played.push_back(clip->name() + " " + std::to_string(volume) + " " + std::to_string(pitch));
    });
    engine::Widget* target = Touchable("btn", 40, 40);
    auto* sound = target->gameObject()->AddComponent<engine::PlaySound>();
    // Any asset will do as the clip, since the player above reads only its name.
    sound->audioClip = std::make_shared<engine::TextAsset>("BtnClick", std::vector<std::uint8_t>{});
    sound->volume = 0.5f;
    touches.Tap(Screen({0, 0}));
    // std::to_string prints six decimals, and the pitch is the component's default because only
    // the volume was set.
    EXPECT_EQ(played, (std::vector<std::string>{"BtnClick 0.500000 1.000000"}));
    // Drops the player, which refers to the local list; without one, Play reports false.
    engine::WidgetSound::SetPlayer(nullptr);
    EXPECT_FALSE(engine::WidgetSound::Play(sound->audioClip, 1, 1));
}

TEST_F(WidgetTouch, ScreenSizeChangeIsReportedAsADelta) {
    std::vector<std::pair<int, int>> changes;
    engine::WidgetCamera::onScreenResize = [&](int dw, int dh) { changes.emplace_back(dw, dh); };
    // Lets the camera record the starting size, so that the later change has something to be
    // measured against.
    Frames(1);
    engine::Screen::width = 440;
    engine::Screen::height = 280;
    Frames(2);
    // Two frames ran but only one report came: the second saw no further change. The values are
    // new minus old, so a narrower or lower screen gives negative numbers.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{40, -20}}));
}

}  // namespace
