/*
 * Checks that control settings written in a template's JSON reach the live components, and that
 * copying the built tree preserves them. One JSON tree describes a screen root with two children;
 * it is parsed into a template, the template's root is instantiated, and a single loop applies the
 * same expectations to both trees. The template's own objects are read first, so a wrong value
 * there points at parsing, while one that is wrong just in the copy points at instantiation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Slider.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetButton.h"
#include "tests/support/WorldTest.h"

namespace {

using nlohmann::json;

// The double braces build a JSON object with two keys, because each inner pair starts with a
// string; otherwise nlohmann would make an array.
json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// A screen template carrying both kits' interactive parts keeps their settings, in the
// template and in a copy placed in the scene.
using UIKitTemplate = testsupport::WorldTest;

TEST_F(UIKitTemplate, ScreensCarryTheKitsControlsAndTheirSettings) {
    engine::RegisterKitComponents();
    const json root = {
        {"name", "screen"},
        {"rect", true},
        {"components", {component("Canvas", {{"sortingOrder", 7}, {"overrideSorting", true}}),
                        component("UIRoot", {{"manualHeight", 600}}),
                        component("Panel", {{"depth", 4}, {"clipping", 2}, {"clipWidth", 320}})}},
        {"children",
         {{{"name", "ok"},
           {"rect", true},
           {"components", {component("Button", {{"interactable", false}}), component("WidgetButton", {{"pressed", {0.5, 0.5, 0.5}}}),
                           component("Slider", {{"maxValue", 10}, {"value", 4}, {"wholeNumbers", true}})}}},
          {{"name", "caption"},
           {"components", {component("Label", {{"text", "[ff0000]Go[-]"}, {"width", 80}, {"effectStyle", 1}})}}}}}};
    std::string whyNot;
    auto screen = engine::GameObjectTemplate::FromJson("screen", root, {}, &whyNot);
    ASSERT_TRUE(screen) << whyNot;
    engine::GameObject* copy = engine::Instantiate(*screen->root());
    ASSERT_NE(copy, nullptr);
    for (engine::GameObject* object : {screen->root(), copy}) {
        EXPECT_EQ(object->GetComponent<engine::Canvas>()->sortingOrder(), 7);
        EXPECT_EQ(object->GetComponent<engine::UIRoot>()->manualHeight, 600);
        EXPECT_EQ(object->GetComponent<engine::Panel>()->depth(), 4);
        // The JSON carries clipping as the number 2, and it must arrive as this enumerator.
        EXPECT_EQ(object->GetComponent<engine::Panel>()->clipping, engine::Panel::Clipping::SoftClip);
        // clipWidth sets one component of the region, z, which holds the width.
        EXPECT_EQ(object->GetComponent<engine::Panel>()->baseClipRegion.z, 320);
        engine::GameObject* ok = object->transform()->Find("ok")->gameObject();
        EXPECT_FALSE(ok->GetComponent<engine::Button>()->interactable());
        // Three numbers are enough for a colour; alpha comes out as 1.
        EXPECT_EQ(ok->GetComponent<engine::WidgetButton>()->pressed, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_FLOAT_EQ(ok->GetComponent<engine::Slider>()->value(), 4);
        auto* label = object->transform()->Find("caption")->gameObject()->GetComponent<engine::Label>();
        // The colour codes stay in text() as written.
        EXPECT_EQ(label->text(), "[ff0000]Go[-]");
        EXPECT_EQ(label->width, 80);
        EXPECT_EQ(label->effectStyle, engine::Label::Effect::Shadow);
    }
}

}  // namespace
