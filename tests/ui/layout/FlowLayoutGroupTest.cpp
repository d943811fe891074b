/*
 * Checks where the flow group puts its children once a row is full, and what sizes it reports to
 * its own parent. Group makes the container and must come first, Child adds elements to it in
 * order, and Rebuild runs the layout at once without a frame. X and Y then turn the children's
 * positions into distances from the group's top-left corner, so the expected numbers read like a
 * page.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "tests/support/CanvasFixture.h"
#include "ui/layout/FlowLayoutGroup.h"

namespace {

using engine::RectTransform;

// A group 300 wide and 200 high; children say what they prefer through layout elements.
class FlowTest : public testsupport::CanvasTest {
protected:
    FlowLayoutGroup* Group(float width = 300) {
        groupObject = Element("flow", {width, 200});
        group = groupObject->AddComponent<FlowLayoutGroup>();
        group->Spacing = 10;
        return group;
    }
    // A value of -1 leaves that property unset. The 1 x 1 starting size is replaced by the layout,
    // and the rectangles are kept in child order for the checks.
    RectTransform* Child(float width, float height, float flexibleWidth = -1, float minWidth = -1) {
        engine::GameObject* child = Element("child", {1, 1}, {}, groupObject);
        auto* element = child->AddComponent<engine::LayoutElement>();
        element->preferredWidthValue = width;
        element->preferredHeightValue = height;
        element->flexibleWidthValue = flexibleWidth;
        element->minWidthValue = minWidth;
        children.push_back(dynamic_cast<RectTransform*>(child->transform()));
        return children.back();
    }
    void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*dynamic_cast<RectTransform*>(groupObject->transform())); }
    // From the group's top-left corner: x to the right, y down.
    static float X(const RectTransform* c) { return c->localPosition().x + c->rect().xMin() + 150; }
    // Positions count from the group's centre, so 100 is half its height and the 150 in X is half
    // its default width. With another width passed to Group, X would be off by half the
    // difference.
    static float Y(const RectTransform* c) { return 100 - (c->localPosition().y + c->rect().yMax()); }

    engine::GameObject* groupObject = nullptr;
    FlowLayoutGroup* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(FlowTest, RowsWrapAtTheGroupsWidth) {
    Group();
    for (int i = 0; i < 5; ++i) Child(100, 40);
    Rebuild();
    // Two children and a gap take 210; a third would need 320 of 300 and starts a new row, 40 + 10
    // further down.
    const float xs[] = {0, 110, 0, 110, 0}, ys[] = {0, 0, 50, 50, 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(X(children[i]), xs[i]) << "child " << i;
        EXPECT_FLOAT_EQ(Y(children[i]), ys[i]) << "child " << i;
        EXPECT_FLOAT_EQ(children[i]->rect().width, 100);
    }
    // Three rows of 40 and two gaps of 10 make 140, reported as minimum and preferred height
    // alike.
    EXPECT_FLOAT_EQ(group->layoutHeight(), 140);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 140);
    EXPECT_FLOAT_EQ(group->minHeight(), 140);
}

// Lower right: the last children make the bottom row, every row hugs the right edge, and
// each still reads in child order.
TEST_F(FlowTest, LowerRightBuildsFromTheLastChildUp) {
    Group()->childAlignment = engine::TextAnchor::LowerRight;
    for (int i = 0; i < 5; ++i) Child(100, 40);
    Rebuild();
    // The rows are filled from the end, {3, 4}, {1, 2}, {0}, so the short row is on top. Being 140
    // high in all, they start at 200 - 140 = 60.
    const float xs[] = {200, 90, 200, 90, 200}, ys[] = {60, 110, 110, 160, 160};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(X(children[i]), xs[i]) << "child " << i;
        EXPECT_FLOAT_EQ(Y(children[i]), ys[i]) << "child " << i;
    }
}

TEST_F(FlowTest, MiddleAlignmentCentresRowsAndTheirItems) {
    Group()->childAlignment = engine::TextAnchor::MiddleCenter;
    Child(100, 40);
    Child(100, 20);
    Child(100, 40);
    Rebuild();
    // Two rows, 90 high in all, in a group 200 high: they start 55 down.
    EXPECT_FLOAT_EQ(X(children[0]), 45);
    EXPECT_FLOAT_EQ(Y(children[0]), 55);
    // The child 20 high sits in the middle of a row of 40, so 10 below the row's top at 55.
    EXPECT_FLOAT_EQ(Y(children[1]), 65);
    // Each row is centred by its own width: (300 - 210) / 2 = 45 for the pair, (300 - 100) / 2 =
    // 100 for the single child.
    EXPECT_FLOAT_EQ(X(children[2]), 100);
    EXPECT_FLOAT_EQ(Y(children[2]), 105);
}

TEST_F(FlowTest, AChildWiderThanTheGroupShrinksToItAndFillsARowAlone) {
    Group();
    Child(100, 40);
    Child(400, 40);
    Child(100, 40);
    Rebuild();
    // The 400 asked for is cut to the group's 300, which leaves no room for a neighbour, so the
    // three children take rows at 0, 50 and 100.
    EXPECT_FLOAT_EQ(children[1]->rect().width, 300);
    EXPECT_FLOAT_EQ(Y(children[1]), 50);
    EXPECT_FLOAT_EQ(Y(children[2]), 100);
}

TEST_F(FlowTest, ExpansionSharesSpareWidthAmongFlexibleChildrenAndRowHeight) {
    Group();
    group->ChildForeExpandWidth = true;
    group->ChildForeExpandHeight = true;
    // Padding is given as left, right, top, bottom, so 20 of the 300 is taken from the width.
    group->padding = {5, 15, 0, 0};
    Child(100, 40, 1);
    Child(60, 20);
    Child(50, 30, 1);
    Rebuild();
    // Usable 280; the row takes 230, so each flexible child gets 25 more.
    EXPECT_FLOAT_EQ(children[0]->rect().width, 125);
    // With no flexible width set, this child gets no share of the spare 50.
    EXPECT_FLOAT_EQ(children[1]->rect().width, 60);
    EXPECT_FLOAT_EQ(children[2]->rect().width, 75);
    EXPECT_FLOAT_EQ(X(children[2]), 5 + 125 + 10 + 60 + 10);
    // The height grows to the tallest in the row, 40, and not to the group's 200.
    EXPECT_FLOAT_EQ(children[1]->rect().height, 40);
}

TEST_F(FlowTest, MinimumWidthIsTheWidestMinimumPlusPadding) {
    Group();
    group->padding = {4, 6, 0, 0};
    Child(100, 40, -1, 80);
    Child(100, 40, -1, 120);
    Rebuild();
    // The widest minimum counts, not the sum, because children can wrap: 120 + 4 + 6 = 130.
    EXPECT_FLOAT_EQ(group->minWidth(), 130);
    // The group states no preferred or flexible width; -1 stands for none.
    EXPECT_FLOAT_EQ(group->preferredWidth(), -1);
    EXPECT_FLOAT_EQ(group->flexibleWidth(), -1);
}

}  // namespace
