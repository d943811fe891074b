/*
 * Checks row and column groups whose gaps can differ from child to child. Build makes a group of
 * either direction with the same three children and gaps, Rebuild lays it out at once, and Start
 * measures a child's distance from the leading edge, so one table of numbers serves both
 * directions. The parameterised test covers the arrangements, and the setter test checks that
 * changes wait for the next canvas update and that a clone keeps them.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "tests/support/CanvasFixture.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupPro.h"

namespace {

using engine::RectTransform;

// PrintTo lets a failing test show the case's name instead of its raw bytes.
struct ProCase {
    const char* name;
    bool vertical;
    bool reverse;
    std::array<float, 3> starts;  // of children 0, 1, 2 along the group
    friend void PrintTo(const ProCase& c, std::ostream* os) { *os << c.name; }
};

// Three children of 50 along the axis, a plain gap of 5 and 20 after the first child.
class ProTest : public testsupport::CanvasTest, public ::testing::WithParamInterface<ProCase> {
protected:
    // The length runs along the group's direction, with 100 across it.
    HorizontalOrVerticalLayoutGroupPro* Build(bool vertical, float length) {
        groupObject = Element("group", vertical ? engine::Vector2{100, length} : engine::Vector2{length, 100});
        // One branch is cast to the common base, since two different derived pointers give the
        // conditional operator no shared type.
        HorizontalOrVerticalLayoutGroupPro* made = vertical ? static_cast<HorizontalOrVerticalLayoutGroupPro*>(groupObject->AddComponent<VerticalLayoutGroupPro>())
                                                            : groupObject->AddComponent<HorizontalLayoutGroupPro>();
        // With forced expansion off, children do not share spare space and the expected starts
        // depend on sizes and gaps alone.
        made->childForceExpandWidth = false;
        made->childForceExpandHeight = false;
        made->spacing = 5;
        // The list has one entry, for child 0; children beyond its end fall back to the plain
        // spacing.
        made->m_SpacingList = {20};
        for (int i = 0; i < 3; ++i) {
            auto* element = Element("child" + std::to_string(i), {1, 1}, {}, groupObject)->AddComponent<engine::LayoutElement>();
            element->preferredWidthValue = 50;
            element->preferredHeightValue = 50;
        }
        group = made;
        return made;
    }
    RectTransform* Rect(engine::GameObject* o) const { return dynamic_cast<RectTransform*>(o->transform()); }
    void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(groupObject)); }
    // From the group's leading edge (left, or top).
    float Start(int i, bool vertical) const {
        const RectTransform* c = Rect(groupObject->transform()->Find("child" + std::to_string(i))->gameObject());
        const RectTransform* g = Rect(groupObject);
        // Scene y points up, so a column is measured down from the top edge and a row to the right
        // from the left edge.
        return vertical ? g->rect().yMax() - (c->localPosition().y + c->rect().yMax()) : c->localPosition().x + c->rect().xMin() - g->rect().xMin();
    }

    engine::GameObject* groupObject = nullptr;
    HorizontalOrVerticalLayoutGroupPro* group = nullptr;
};

TEST_P(ProTest, EachChildTakesTheGapAfterItsOwnPlaceInTheList) {
    const ProCase& c = GetParam();
    // The length of 175 is exactly 50 + 20 + 50 + 5 + 50, which leaves no spare space to shift the
    // children.
    Build(c.vertical, 175)->reverseArrangement = c.reverse;
    Rebuild();
    EXPECT_FLOAT_EQ(c.vertical ? group->preferredHeight() : group->preferredWidth(), 50 + 20 + 50 + 5 + 50);
    // Reversed, child 2 comes first with the plain gap after it, so child 1 starts at 55 and child
    // 0 at 110. A gap follows its child's index, not the position on screen.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Start(i, c.vertical), c.starts[i]) << "child " << i;
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Arrangements, ProTest,
    ::testing::Values(ProCase{"Row", false, false, {0, 70, 125}}, ProCase{"Column", true, false, {0, 70, 125}},
                      ProCase{"ReversedRow", false, true, {110, 55, 0}}, ProCase{"ReversedColumn", true, true, {110, 55, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A suite of its own keeps the plain test apart from the parameterised ones. GetParam must not be
// called here, as no parameter is set.
class ProSetters : public ProTest {};

// Setting a property through the group queues its layout for the next canvas update.
TEST_F(ProSetters, ChangingAPropertyRebuildsAtTheNextCanvasUpdate) {
    Build(false, 300);
    Rebuild();
    EXPECT_FLOAT_EQ(Start(1, false), 70);
    group->setSpacingList({30, 30});
    // The setter has stored the new list but the children have not moved yet; Frames brings the
    // update that moves them.
    EXPECT_FLOAT_EQ(Start(1, false), 70);
    Frames(1);
    EXPECT_FLOAT_EQ(Start(1, false), 80);
    // Child 1 ends at 80 + 50 = 130, and its own entry of 30 puts child 2 at 160.
    EXPECT_FLOAT_EQ(Start(2, false), 160);
    group->setSpacing(0);
    group->SetFlag(&engine::HorizontalOrVerticalLayoutGroup::reverseArrangement, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Start(2, false), 0);
    EXPECT_FLOAT_EQ(Start(1, false), 50);  // the last child's gap is the plain one, now 0
    // Child 1 ends at 100 and keeps its listed gap of 30 in the reversed order, so child 0 starts
    // at 130.
    EXPECT_FLOAT_EQ(Start(0, false), 130);
    // The clone must carry both the gap list and the inherited flag as they stand after the
    // setters.
    auto* copy = dynamic_cast<HorizontalLayoutGroupPro*>(group->CloneOnto(*Element("copy", {1, 1})));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_SpacingList, (std::vector<float>{30, 30}));
    EXPECT_TRUE(copy->reverseArrangement);
}

}  // namespace
