#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/WorldTest.h"
#include "ui/UIComponentTemplates.h"
#include "ui/layout/UILayout.h"
#include "ui/lists/FlexibleWrapContent.h"
#include "ui/lists/MyScrollView.h"

namespace {

using nlohmann::json;

json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

class UIComponentTemplates : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterKitComponents();
        RegisterUIComponentTemplates();
    }
    // The template's root and a copy of it placed in the scene.
    std::vector<engine::GameObject*> Made(const json& components) {
        const json root = {{"name", "screen"}, {"components", components}};
        std::string whyNot;
        made = engine::GameObjectTemplate::FromJson("screen", root, {}, &whyNot);
        EXPECT_TRUE(made) << whyNot;
        if (!made) return {};
        return {made->root(), engine::Instantiate(*made->root())};
    }
    std::shared_ptr<engine::GameObjectTemplate> made;
};

TEST_F(UIComponentTemplates, WidgetListsLayoutsAndClampedViewsKeepTheirSettings) {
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
        EXPECT_EQ(layout->direction, UILayout::Direction::TileLayout);
        EXPECT_EQ(layout->verticalAlign, UILayout::VerticalAlign::Top);
        EXPECT_FLOAT_EQ(layout->padding.w, 4);
        EXPECT_EQ(layout->gap, (engine::Vector2{5, 6}));
        EXPECT_TRUE(layout->keepWithinPanel);
        auto* view = object->GetComponent<MyScrollView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->movement, engine::ScrollView::Movement::Vertical);
        EXPECT_EQ(view->maxXY_, (engine::Vector2{10, 20}));
    }
}

}  // namespace
