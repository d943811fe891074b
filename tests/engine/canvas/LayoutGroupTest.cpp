/*
 * Checks where layout groups put their children and when a layout is rebuilt. Tests build a group
 * with children of known preferred size, change plain fields on it and then rebuild, either
 * directly through LayoutRebuilder or by running a frame after marking the layout dirty. Positions
 * are read as left edges in the group's space, so a row 300 wide begins at -150. The later fixture
 * adds scaled children and a component that counts layout passes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::RectTransform;

class LayoutGroups : public testsupport::CanvasTest {
protected:
    RectTransform* Rect(engine::GameObject* object) { return dynamic_cast<RectTransform*>(object->transform()); }
    // The children start at 1 x 1, so a larger size found after a rebuild was given by the group
    // and not left over from creation.
    std::vector<RectTransform*> Children(engine::GameObject* group, int count, float preferredWidth, float preferredHeight) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* child = Element("child", {1, 1}, {}, group);
            auto* element = child->AddComponent<engine::LayoutElement>();
            element->preferredWidthValue = preferredWidth;
            element->preferredHeightValue = preferredHeight;
            children.push_back(Rect(child));
        }
        return children;
    }
    // The left edge of a child in the group's space (the group's rectangle starts at -w/2).
    static float Left(const RectTransform* child) { return child->localPosition().x + child->rect().xMin(); }
};

TEST_F(LayoutGroups, RowPlacesPreferredSizesWithPaddingAndSpacing) {
    engine::GameObject* row = Element("row", {300, 50});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->padding = {10, 10, 4, 4};
    group->spacing = 5;
    // Expansion is on by default and would widen the children to fill the row, so it is switched
    // off to see the preferred sizes.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    const auto children = Children(row, 3, 50, 20);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    EXPECT_FLOAT_EQ(Left(children[0]), -150 + 10);
    // The left padding, one child and one gap: 10 + 50 + 5 = 65. The next child adds another 55,
    // giving 120.
    EXPECT_FLOAT_EQ(Left(children[1]), -150 + 65);
    EXPECT_FLOAT_EQ(Left(children[2]), -150 + 120);
    EXPECT_FLOAT_EQ(children[0]->rect().width, 50);
    EXPECT_FLOAT_EQ(children[0]->rect().height, 20);
    EXPECT_FLOAT_EQ(children[0]->localPosition().y + children[0]->rect().yMax(), 25 - 4);  // under the top padding
    // Both side paddings, three widths of 50 and two gaps of 5 make 180, whatever the row's actual
    // width is.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 20 + 150 + 10);
}

TEST_F(LayoutGroups, ForcedExpansionSharesTheSpareRoomAndAlignmentMovesTheBlock) {
    engine::GameObject* row = Element("row", {300, 50});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->padding = {10, 10, 0, 0};
    group->spacing = 5;
    const auto children = Children(row, 3, 50, 20);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    EXPECT_FLOAT_EQ(children[1]->rect().width, 90);  // (300 - 20 - 10) / 3
    group->childForceExpandWidth = false;
    group->childAlignment = engine::TextAnchor::UpperRight;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    // Without expansion the block is 3 x 50 + 2 x 5 = 160 wide and ends at the right padding, so
    // it starts at -20.
    EXPECT_FLOAT_EQ(Left(children[0]), 150 - 10 - 160);
    group->reverseArrangement = true;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    // Reversing swaps the order inside the block but not the block's place: the last child now
    // stands where the first one stood.
    EXPECT_FLOAT_EQ(Left(children[2]), 150 - 10 - 160);
}

TEST_F(LayoutGroups, ColumnOfTextsWithAFitterTakesTheirHeight) {
    engine::GameObject* column = Element("column", {100, 10});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    auto* fitter = column->AddComponent<engine::ContentSizeFitter>();
    // The fitter sizes the column itself from the group's preferred height, replacing the 10 units
    // it was created with.
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (const char* line : {"ab", "ab cd ab cd ab cd"}) {
        auto* text = Element("line", {100, 10}, {}, column)->AddComponent<engine::Text>();
        text->setFont(TableFont());
        text->fontSize = 10;
        text->setText(line);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(column));
    // One line of 10 plus two lines of 10, with no spacing or padding.
    EXPECT_FLOAT_EQ(Rect(column)->rect().height, 10 + 20);  // the second text wraps into two lines
    EXPECT_EQ(group->rectChildren().size(), 2u);
}

TEST_F(LayoutGroups, IgnoredAndInactiveChildrenTakeNoPart) {
    engine::GameObject* row = Element("row", {300, 50});
    row->AddComponent<engine::HorizontalLayoutGroup>();
    const auto children = Children(row, 3, 50, 20);
    // The two ways out of the layout are tested apart: the first child stays active but opts out,
    // the second is inactive. The group's child list is refreshed by the rebuild, so it is read
    // after it.
    children[0]->gameObject()->GetComponent<engine::LayoutElement>()->ignore = true;
    children[1]->gameObject()->SetActive(false);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    auto* group = row->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_EQ(group->rectChildren().size(), 1u);
    EXPECT_EQ(group->rectChildren()[0], children[2]);
}

}  // namespace

namespace {

using engine::RectTransform;

// Counts the layout input passes it is asked for.
class CountingElement : public engine::Behaviour, public engine::LayoutElementSource {
    ENGINE_COMPONENT_TYPE(CountingElement)
public:
    // Counting the horizontal input alone is enough, as a layout pass asks for it once.
    void CalculateLayoutInputHorizontal() override { ++passes; }
    int passes = 0;
};

class LayoutPasses : public testsupport::CanvasTest {
protected:
    RectTransform* Rect(engine::GameObject* object) { return dynamic_cast<RectTransform*>(object->transform()); }
    RectTransform* Child(engine::GameObject* group, float preferredWidth, engine::Vector3 scale = {1, 1, 1}) {
        engine::GameObject* child = Element("child", {1, 1}, {}, group);
        auto* element = child->AddComponent<engine::LayoutElement>();
        element->preferredWidthValue = preferredWidth;
        element->preferredHeightValue = 20;
        child->transform()->setLocalScale(scale);
        return Rect(child);
    }
    // The left edge is scaled here because rect() ignores the scale: a 50-wide child at scale 2
    // starts 50 units left of its centre, not 25.
    static float Left(const RectTransform* child) { return child->localPosition().x + child->rect().xMin() * child->localScale().x; }
};

TEST_F(LayoutPasses, ScaledChildrenTakeTheirScaledSizeOnlyWhenAskedTo) {
    engine::GameObject* row = Element("row", {400, 50});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->spacing = 10;
    RectTransform* a = Child(row, 50);
    RectTransform* b = Child(row, 50, {2, 2, 1});
    RectTransform* c = Child(row, 50);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    // Three unscaled widths and two gaps: 150 + 20.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 170);
    EXPECT_FLOAT_EQ(Left(c) - Left(a), 120);  // unscaled room: the doubled child overlaps its neighbours
    group->childScaleWidth = true;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(row));
    // The doubled child now counts as 100, so the sum is 50 + 100 + 50 + 20 = 220. From its left
    // edge to the next child is 100 + 10 = 110.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 220);
    EXPECT_FLOAT_EQ(Left(b) - Left(a), 60);
    EXPECT_FLOAT_EQ(Left(c) - Left(b), 110);
    // The scale affects the room reserved, not the rectangle's own width.
    EXPECT_FLOAT_EQ(b->rect().width, 50);
}

// A change inside nested groups rebuilds from the outermost group, once per canvas update.
TEST_F(LayoutPasses, MarkedLayoutsRebuildOnceFromTheOutermostGroupAtTheCanvasUpdate) {
    engine::GameObject* column = Element("column", {400, 300});
    column->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    // Placed on the outermost group, so a rebuild that began at the inner row would not be counted
    // and the check for one pass would fail.
    auto* counter = column->AddComponent<CountingElement>();
    engine::GameObject* row = Element("row", {400, 50}, {}, column);
    auto* inner = row->AddComponent<engine::HorizontalLayoutGroup>();
    inner->childForceExpandWidth = false;
    RectTransform* first = Child(row, 50);
    RectTransform* second = Child(row, 50);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect(column));
    // Drops the passes of the initial rebuild, so the counts below belong to the marked changes.
    counter->passes = 0;
    first->gameObject()->GetComponent<engine::LayoutElement>()->preferredWidthValue = 80;
    // Marking several times must still lead to one rebuild. The positions stay at the old 50 until
    // the frame runs, which shows that marking does not lay anything out by itself.
    for (int i = 0; i < 3; ++i) inner->SetDirty();
    EXPECT_FLOAT_EQ(Left(second) - Left(first), 50);
    Frames(1);
    EXPECT_FLOAT_EQ(Left(second) - Left(first), 80);
    EXPECT_EQ(counter->passes, 1);
    // A further frame with nothing marked must not run another pass, so the mark has been cleared.
    Frames(1);
    EXPECT_EQ(counter->passes, 1);
}

TEST_F(LayoutPasses, ScrollRectClipRegionIsItsViewportsSize) {
    engine::GameObject* view = Element("view", {300, 200});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // With no viewport set, the scroll view's own rectangle is used. Both reads work without a
    // layout rebuild in between.
    EXPECT_EQ(scroll->clipRegion(), (engine::Vector2{300, 200}));
    scroll->viewport = Rect(Element("viewport", {120, 80}, {}, view));
    EXPECT_EQ(scroll->clipRegion(), (engine::Vector2{120, 80}));
}

}  // namespace
