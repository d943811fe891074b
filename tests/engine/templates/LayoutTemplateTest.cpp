/*
 * Reads layout components from JSON templates and checks that their settings survive both the
 * building of the template and Instantiate. A malformed padding must fail the whole template with
 * a message that names it. The last test calls the templatefields Read functions directly and pins
 * their contract: true when a value was read, false when the key is absent, an exception when the
 * value has the wrong shape.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "engine/templates/TemplateFields.h"
#include "engine/widgets/WidgetWrapContent.h"
#include "tests/support/WorldTest.h"

namespace {

using nlohmann::json;

json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

class LayoutTemplate : public testsupport::WorldTest {
protected:
    void SetUp() override { engine::RegisterKitComponents(); }
};

// The template and the copy placed in the scene both keep every setting.
TEST_F(LayoutTemplate, GroupsElementsFittersAndListsKeepTheirSettings) {
    const json root = {
        {"name", "list"},
        {"rect", true},
        {"components",
         {component("VerticalLayoutGroup", {{"padding", {1, 2, 3, 4}},
                                            {"childAlignment", 4},
                                            {"spacing", 6.5},
                                            {"childForceExpandHeight", false},
                                            {"childScaleHeight", true},
                                            {"reverseArrangement", true}}),
          component("ContentSizeFitter", {{"verticalFit", 2}}),
          component("LayoutElement", {{"preferredWidth", 120}, {"flexibleHeight", 1}, {"ignoreLayout", true}})}},
        {"children",
         {{{"name", "pool"},
           {"components", {component("WidgetWrapContent", {{"itemSize", 80}, {"minIndex", -9}, {"cullContent", false}, {"startDo", true}})}}}}}};
    std::string whyNot;
    // The lookup is left empty, since nothing in this tree refers to an asset.
    auto made = engine::GameObjectTemplate::FromJson("list", root, {}, &whyNot);
    ASSERT_TRUE(made) << whyNot;
    engine::GameObject* copy = engine::Instantiate(*made->root());
    ASSERT_NE(copy, nullptr);
    // The template's root is checked first and the copy second, so a failure on the first pass
    // points at reading and one on the second pass alone points at cloning.
    for (engine::GameObject* object : {made->root(), copy}) {
        auto* group = object->GetComponent<engine::VerticalLayoutGroup>();
        ASSERT_NE(group, nullptr);
        // Padding is listed with left first and bottom last, so 1 and 4 check both ends.
        EXPECT_EQ(group->padding.left, 1);
        EXPECT_EQ(group->padding.bottom, 4);
        // These enums are stored as numbers: 4 reads as MiddleCenter and, further down,
        // verticalFit 2 as PreferredSize. Renumbering either enum changes what existing templates
        // mean.
        EXPECT_EQ(group->childAlignment, engine::TextAnchor::MiddleCenter);
        EXPECT_FLOAT_EQ(group->spacing, 6.5f);
        EXPECT_FALSE(group->childForceExpandHeight);
        EXPECT_TRUE(group->childScaleHeight);
        EXPECT_TRUE(group->reverseArrangement);
        EXPECT_EQ(object->GetComponent<engine::ContentSizeFitter>()->verticalFit, engine::ContentSizeFitter::FitMode::PreferredSize);
        auto* element = object->GetComponent<engine::LayoutElement>();
        // JSON keys and members differ here: "preferredWidth" fills preferredWidthValue and
        // "ignoreLayout" fills ignore.
        EXPECT_FLOAT_EQ(element->preferredWidthValue, 120);
        EXPECT_FLOAT_EQ(element->flexibleHeightValue, 1);
        EXPECT_TRUE(element->ignore);
        auto* list = object->transform()->Find("pool")->gameObject()->GetComponent<engine::WidgetWrapContent>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->itemSize, 80);
        EXPECT_EQ(list->minIndex, -9);
        EXPECT_FALSE(list->cullContent);
        EXPECT_TRUE(list->startDo);
    }
}

struct BadField {
    const char* name;
    json fields;
    friend void PrintTo(const BadField& b, std::ostream* os) { *os << b.name; }
};

class LayoutTemplateBadField : public LayoutTemplate, public ::testing::WithParamInterface<BadField> {};

TEST_P(LayoutTemplateBadField, IsRefusedWithItsName) {
    const json root = {{"name", "row"}, {"rect", true}, {"components", {component("HorizontalLayoutGroup", GetParam().fields)}}};
    std::string whyNot;
    EXPECT_FALSE(engine::GameObjectTemplate::FromJson("row", root, {}, &whyNot));
    EXPECT_NE(whyNot.find("padding"), std::string::npos) << whyNot;
}

// Three ways to be wrong: too few sides, a side that is not a whole number, and a single number in
// place of the list.
INSTANTIATE_TEST_SUITE_P(Paddings, LayoutTemplateBadField,
                         ::testing::Values(BadField{"ThreeSides", {{"padding", {1, 2, 3}}}},
                                           BadField{"FractionalSide", {{"padding", {1, 2, 3, 4.5}}}},
                                           BadField{"NotAList", {{"padding", 4}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateVectors, ReadExactShapesAndRefuseOthers) {
    using engine::templatefields::Read;
    const json fields = {{"at", {1, 2}}, {"box", {1, 2, 3, 4}}, {"sizes", {100, 200.5, 50}}, {"bad", {1, "x"}}};
    engine::Vector2 at;
    engine::Vector4 box;
    std::vector<float> sizes;
    EXPECT_TRUE(Read(fields, "at", at));
    EXPECT_EQ(at, (engine::Vector2{1, 2}));
    EXPECT_TRUE(Read(fields, "box", box));
    EXPECT_FLOAT_EQ(box.w, 4);
    EXPECT_TRUE(Read(fields, "sizes", sizes));
    EXPECT_EQ(sizes, (std::vector<float>{100, 200.5f, 50}));
    // An absent key leaves the output as it was, so sizes still holds the three values read above.
    // A caller's defaults survive in the same way.
    EXPECT_FALSE(Read(fields, "missing", sizes));
    EXPECT_EQ(sizes.size(), 3u);
    // A vector wants its exact count: box has four numbers where Vector2 takes two. "bad" has the
    // right count but its second entry is text, and that is refused for the vector and for the
    // float list alike.
    EXPECT_THROW(Read(fields, "box", at), std::invalid_argument);
    EXPECT_THROW(Read(fields, "bad", at), std::invalid_argument);
    EXPECT_THROW(Read(fields, "bad", sizes), std::invalid_argument);
}

}  // namespace
