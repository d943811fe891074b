/*
 * Builds objects from JSON templates and checks that component settings reach both the template's
 * root and a copy instantiated from it. SetUp registers the component types so that the type names
 * in the JSON can be resolved. Made then parses the components, keeps the template in the member
 * made and returns the two objects, which the tests check in one loop. The skeleton test parses
 * its template directly because it has to supply an asset lookup.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/WorldTest.h"
#include "ui/UIComponentTemplates.h"
#include "ui/layout/FlowLayoutGroup.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupPro.h"
#include "ui/layout/UILayout.h"
#include "ui/lists/FlexibleWrapContent.h"
#include "ui/lists/MultiRowWrapContent.h"
#include "ui/lists/MyScrollView.h"
#include "ui/lists/ScrollSnapToItem.h"
#include "ui/lists/UGUIWrapContent.h"
#include "ui/animation/SpineAnim.h"

namespace {

using nlohmann::json;

// The library turns nested braces into an object when every inner pair starts with a string, which
// gives {"type": ..., "fields": {...}}. The fields are taken by value and moved in, so a large
// table is not copied again.
json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

class UIComponentTemplates : public testsupport::WorldTest {
protected:
    // This runs before each test in the same process, so both registrations are repeated and must
    // allow for that.
    void SetUp() override {
        engine::RegisterKitComponents();
        RegisterUIComponentTemplates();
    }
    // The template's root and a copy of it placed in the scene.
    std::vector<engine::GameObject*> Made(const json& components) {
        // The component list is wrapped in a root object named "screen", the form that FromJson
        // parses.
        const json root = {{"name", "screen"}, {"components", components}};
        std::string whyNot;
        // The empty third argument means that no asset lookup is supplied, so components passed to
        // this helper must not refer to assets.
        made = engine::GameObjectTemplate::FromJson("screen", root, {}, &whyNot);
        // ASSERT_TRUE needs a function that returns void, so this records the failure and returns
        // an empty list. The size check in the calling test then stops it before any element is
        // used.
        EXPECT_TRUE(made) << whyNot;
        if (!made) return {};
        // The template's root comes first and the copy second. The root belongs to the template
        // held in made, so a second call to Made replaces that template and pointers to the
        // earlier root should no longer be used.
        return {made->root(), engine::Instantiate(*made->root())};
    }
    // Keeps the template alive while a test reads its root.
    std::shared_ptr<engine::GameObjectTemplate> made;
};

TEST_F(UIComponentTemplates, WidgetListsLayoutsAndClampedViewsKeepTheirSettings) {
    // The maximum of -40 is deliberately below the minimum of -30, so reading the template has to
    // correct it. Three components on one object also show that their settings do not mix,
    // although two of them take pairs of numbers.
    const auto objects = Made({component("FlexibleWrapContent", {{"itemSize", 120}, {"minIndex", -30}, {"maxIndex", -40}, {"hideInactive", true}}),
                               component("UILayout", {{"columns", 3},
                                                      {"cellSize", {60, 40}},
                                                      {"direction", 2},
                                                      {"verticalAlign", 0},
                                                      {"padding", {1, 2, 3, 4}},
                                                      {"gap", {5, 6}},
                                                      {"keepWithinPanel", true}}),
                               component("MyScrollView", {{"movement", 1}, {"minXY_", {-10, -20}}, {"maxXY_", {10, 20}}})});
    ASSERT_EQ(objects.size(), 2u);
    // Both objects get the same checks: a field that is read from JSON but forgotten when copying
    // would pass on the first and fail on the second.
    for (engine::GameObject* object : objects) {
        ASSERT_NE(object, nullptr);
        auto* list = object->GetComponent<FlexibleWrapContent>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->itemSize, 120);
        EXPECT_EQ(list->maxIndex, -30);  // raised to the minimum, as the editor would
        EXPECT_TRUE(list->hideInactive);
        auto* layout = object->GetComponent<UILayout>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->columns, 3);
        EXPECT_EQ(layout->cellSize, (engine::Vector2{60, 40}));
        // Enumerations are written as plain numbers in the template: direction 2 reads as
        // TileLayout, and verticalAlign 0 as Top. Renumbering these enumerations would change what
        // stored templates mean.
        EXPECT_EQ(layout->direction, UILayout::Direction::TileLayout);
        EXPECT_EQ(layout->verticalAlign, UILayout::VerticalAlign::Top);
        // The four padding numbers fill the vector in order, so w holds the last one, 4.
        EXPECT_FLOAT_EQ(layout->padding.w, 4);
        EXPECT_EQ(layout->gap, (engine::Vector2{5, 6}));
        EXPECT_TRUE(layout->keepWithinPanel);
        auto* view = object->GetComponent<MyScrollView>();
        ASSERT_NE(view, nullptr);
        // The template stores 1 for the vertical movement.
        EXPECT_EQ(view->movement, engine::ScrollView::Movement::Vertical);
        EXPECT_EQ(view->maxXY_, (engine::Vector2{10, 20}));
    }
}

TEST_F(UIComponentTemplates, CanvasListsSnapsAndLayoutGroupsKeepTheirSettings) {
    const auto objects = Made({component("UGUIWrapContent", {{"flexible", true}, {"mItemSizes", {100, 200, 50}}, {"maxIndex", 2}, {"lineNum", 4}}),
                               component("ScrollSnapToItem", {{"itemSize", 120}}),
                               component("VerticalLayoutGroupPro", {{"m_Spacing", 5}, {"m_SpacingList", {20, 30}}, {"m_ChildScaleHeight", true},
                                                                    {"m_ReverseArrangement", true}, {"padding", {1, 2, 3, 4}}})});
    ASSERT_EQ(objects.size(), 2u);
    for (engine::GameObject* object : objects) {
        ASSERT_NE(object, nullptr);
        auto* list = object->GetComponent<UGUIWrapContent>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->flexible);
        // The template key is mItemSizes, while the values are read back through an accessor; the
        // order of the list is kept.
        EXPECT_EQ(list->itemSizes(), (std::vector<float>{100, 200, 50}));
        EXPECT_EQ(list->maxIndex, 2);
        EXPECT_EQ(list->lineNum, 4);
        EXPECT_FLOAT_EQ(object->GetComponent<ScrollSnapToItem>()->itemSize, 120);
        auto* group = object->GetComponent<VerticalLayoutGroupPro>();
        ASSERT_NE(group, nullptr);
        // Some keys differ from the C++ members they fill: m_Spacing sets spacing,
        // m_ChildScaleHeight sets childScaleHeight, and m_ReverseArrangement sets
        // reverseArrangement. m_SpacingList has the same name on both sides.
        EXPECT_FLOAT_EQ(group->spacing, 5);
        EXPECT_EQ(group->m_SpacingList, (std::vector<float>{20, 30}));
        EXPECT_TRUE(group->childScaleHeight);
        EXPECT_TRUE(group->reverseArrangement);
        // The third of the four numbers is the top padding, so {1, 2, 3, 4} gives 3.
        EXPECT_EQ(group->padding.top, 3);
    }
    // json::array states that this is a list with one element. Braces around a single JSON value
    // could be taken as that value itself. The earlier objects are no longer needed here, since
    // this call replaces the template.
    const auto rows = Made(json::array({component("MultiRowWrapContent", {{"rowNum", 4}, {"rowWidth", 120}, {"padding", 9},
                                                                          {"bAutoAdjust", true}, {"itemSize", 80}, {"startDo", true}})}));
    ASSERT_EQ(rows.size(), 2u);
    for (engine::GameObject* object : rows) {
        auto* multi = object->GetComponent<MultiRowWrapContent>();
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->rowNum, 4);
        EXPECT_EQ(multi->rowWidth, 120);
        // Padding is a single number for this component, not a list of four as in the layout group
        // above.
        EXPECT_EQ(multi->padding, 9);
        EXPECT_TRUE(multi->bAutoAdjust);
        EXPECT_EQ(multi->itemSize, 80);
        EXPECT_TRUE(multi->startDo);
    }
    const auto flows = Made(json::array({component("FlowLayoutGroup", {{"Spacing", 8}, {"ChildForeExpandHeight", true}, {"childAlignment", 8}})}));
    ASSERT_EQ(flows.size(), 2u);
    for (engine::GameObject* object : flows) {
        auto* flow = object->GetComponent<FlowLayoutGroup>();
        ASSERT_NE(flow, nullptr);
        EXPECT_FLOAT_EQ(flow->Spacing, 8);
        EXPECT_TRUE(flow->ChildForeExpandHeight);
        // The alignment is stored as a number too: 8 is the last of the nine anchors counted from
        // 0, the lower right corner.
        EXPECT_EQ(flow->childAlignment, engine::TextAnchor::LowerRight);
    }
}

}  // namespace

namespace {

TEST_F(UIComponentTemplates, SkeletonsReadTheirTextFromTheBundlesAndPlayersTheirSettings) {
    const std::string text = R"({"slots": [{"name": "body"}], "animations": {"walk": {"duration": 1}}})";
    // The asset takes the text as raw bytes from begin to end, so no terminating zero is included.
    const auto skeleton = std::make_shared<engine::TextAsset>("hero.json", std::vector<std::uint8_t>(text.begin(), text.end()));
    // Answers by name alone and returns null for any other name. The return type is spelled out
    // because the conditional yields a TextAsset pointer that must be converted to the base type.
    // The skeleton is captured by reference, so the lookup must not outlive this test.
    const engine::TemplateAssetLookup lookup = [&](const std::string& name, const engine::AssetType&) -> std::shared_ptr<engine::Asset> {
        return name == "hero.json" ? skeleton : nullptr;
    };
    // The skeleton text is not stored in the template itself: skeletonJson names an asset and its
    // kind, and the lookup supplies the content during parsing.
    const json root = {{"name", "hero"},
                       {"components", {component("SkeletonGraphic", {{"skeletonJson", {{"asset", "hero.json"}, {"kind", "TextAsset"}}},
                                                                     {"timeScale", 2},
                                                                     {"defaultMix", 0.2}}),
                                       component("SpineAnim", {{"effName", "fx"}, {"fillColor", {1, 0, 0, 1}}})}}};
    std::string whyNot;
    made = engine::GameObjectTemplate::FromJson("hero", root, lookup, &whyNot);
    ASSERT_TRUE(made) << whyNot;
    engine::GameObject* object = engine::Instantiate(*made->root());
    auto* graphic = object->GetComponent<engine::skeleton::SkeletonGraphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_FLOAT_EQ(graphic->timeScale, 2);
    // A state on the copy shows that the text was found through the lookup and read as a skeleton,
    // not just that the component exists.
    ASSERT_NE(graphic->GetState(), nullptr);
    // The mix time is given on the component but arrives in the data behind its animation state,
    // so it is checked there, unlike timeScale.
    EXPECT_FLOAT_EQ(graphic->GetState()->data().defaultMix, 0.2f);
    auto* player = object->GetComponent<SpineAnim>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->effName, "fx");
    EXPECT_EQ(player->fillColor, (engine::Color{1, 0, 0, 1}));
    // A frame runs first so that the components' start-up work is done before the last comparison.
    Frames(1);
    EXPECT_EQ(player->a.get(), graphic);
}

}  // namespace
