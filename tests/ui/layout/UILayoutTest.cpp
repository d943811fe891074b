/*
 * Checks where a UILayout puts its children, as rows, columns or tiles, and when it does so. Make
 * builds a layout with sized children and keeps it in the fixture; a test then changes settings
 * and either calls Reposition or runs a frame, in which the layout places itself as it starts.
 * Make runs no frame, so settings made after it still count for the first placement. At reads the
 * results and repositions counts the callback's calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/widgets/ScrollView.h"
#include "tests/support/WidgetFixture.h"
#include "ui/layout/UILayout.h"

namespace {

using Direction = UILayout::Direction;
using H = UILayout::HorizontalAlign;
using V = UILayout::VerticalAlign;

// A layout whose own widget spans -100 ... 100 by -50 ... 50, over children that start at
// (3, 7). Child 1's widget hangs to the right of its origin (its bounds' centre is x = 15).
class UILayoutTest : public testsupport::WidgetTest {
protected:
    // Children are named child0, child1, ... in the order of sizes, and At finds them by those
    // names. Without a parent the layout hangs from the root.
    UILayout* Make(std::vector<engine::Vector2> sizes, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("layout", (parent ? parent : root)->transform());
        auto* background = object->AddComponent<engine::Widget>();
        background->width = 200;
        background->height = 100;
        layout = object->AddComponent<UILayout>();
        layout->onReposition = [this] { ++repositions; };
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto* widget = Touchable("child" + std::to_string(i), static_cast<int>(sizes[i].x), static_cast<int>(sizes[i].y), {3, 7}, object);
            if (i == 1) widget->pivot = engine::WidgetPivot::Left;
        }
        return layout;
    }
    // Gives the origin, not the centre: child 1, 30 wide with its left edge at -35, reads -35,
    // where a centred pivot would read -20.
    engine::Vector3 At(int i) const { return layout->transform()->Find("child" + std::to_string(i))->localPosition(); }

    UILayout* layout = nullptr;
    int repositions = 0;
};

struct LineCase {
    const char* name;
    Direction direction;
    H horizontal;
    V vertical;
    std::array<float, 3> x, y;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class UILayoutLine : public UILayoutTest, public ::testing::WithParamInterface<LineCase> {};

// Widths 50, 30, 40 and heights 40, 20, 30; padding top 4, bottom 6, left 5, right 5; gaps 10 and 8.
TEST_P(UILayoutLine, PlacesEachChildByItsBoundsAlignmentPaddingAndGap) {
    const LineCase& c = GetParam();
    Make({{50, 40}, {30, 20}, {40, 30}});
    layout->direction = c.direction;
    layout->horizontalAlign = c.horizontal;
    layout->verticalAlign = c.vertical;
    layout->padding = {4, 6, 5, 5};
    layout->gap = {10, 8};
    layout->Reposition();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(At(i).x, c.x[i]) << "child " << i;
        EXPECT_FLOAT_EQ(At(i).y, c.y[i]) << "child " << i;
    }
    EXPECT_EQ(repositions, 1);
}

// A row spans 50 + 30 + 40 + 2 * 10 = 140. Left starts at -100 + 5 = -95, so child 0 centres on
// -70; Right starts at 100 - 5 - 140 = -45; Center starts at -70, without padding; DoNotModify
// starts at 0. A column spans 106, so Bottom puts its top at -50 + 6 + 106 = 62. Padding acts only
// along the direction: child 0 of a Top row sits at 50 - 20 = 30.
INSTANTIATE_TEST_SUITE_P(
    DirectionsAndAlignments, UILayoutLine,
    ::testing::Values(LineCase{"RowLeftTop", Direction::HorizontalLayout, H::Left, V::Top, {-70, -35, 25}, {30, 40, 35}},
                      LineCase{"RowRightBottom", Direction::HorizontalLayout, H::Right, V::Bottom, {-20, 15, 75}, {-30, -40, -35}},
                      LineCase{"RowCenterMiddle", Direction::HorizontalLayout, H::Center, V::Middle, {-45, -10, 50}, {0, 0, 0}},
                      LineCase{"RowUnmodified", Direction::HorizontalLayout, H::DoNotModify, V::DoNotModify, {25, 60, 120}, {7, 7, 7}},
                      LineCase{"ColumnTopLeft", Direction::VerticalLayout, H::Left, V::Top, {-75, -100, -80}, {26, -12, -45}},
                      LineCase{"ColumnBottomRight", Direction::VerticalLayout, H::Right, V::Bottom, {75, 70, 80}, {42, 4, -29}},
                      LineCase{"ColumnMiddleCenter", Direction::VerticalLayout, H::Center, V::Middle, {0, -15, 0}, {33, -5, -38}},
                      LineCase{"ColumnUnmodified", Direction::VerticalLayout, H::DoNotModify, V::DoNotModify, {3, 3, 3}, {-20, -58, -91}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILayoutTest, RightAlignedRowStartsItsSpanAndPaddingFromTheRightEdge) {
    Make({{50, 40}, {50, 40}, {50, 40}});
    layout->transform()->Find("child1")->gameObject()->GetComponent<engine::Widget>()->pivot = engine::WidgetPivot::Center;
    layout->horizontalAlign = H::Right;
    layout->gap = {10, 0};
    layout->padding = {0, 0, 0, 5};
    layout->Reposition();
    // The span is 3 * 50 + 2 * 10 = 170, so child 0's left edge is at -75 and its origin at -50.
    EXPECT_FLOAT_EQ(At(0).x - 25, 100 - 170 - 5);
}

struct TileCase {
    const char* name;
    int columns;
    H horizontal;
    V vertical;
    std::vector<engine::Vector2> at;
    friend void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }
};

class UILayoutTiles : public UILayoutTest, public ::testing::WithParamInterface<TileCase> {};

// Cells of 60 x 40 with gaps of 10 and 6 over children of 50 x 30: a row steps by a child's
// width and a line by its height, each with its gap.
TEST_P(UILayoutTiles, FillRowsOfCellsAndAlignTheBlock) {
    const TileCase& c = GetParam();
    Make(std::vector<engine::Vector2>(c.at.size(), {50, 30}));
    layout->transform()->Find("child1")->gameObject()->GetComponent<engine::Widget>()->pivot = engine::WidgetPivot::Center;
    layout->direction = Direction::TileLayout;
    layout->columns = c.columns;
    layout->cellSize = {60, 40};
    layout->gap = {10, 6};
    layout->horizontalAlign = c.horizontal;
    layout->verticalAlign = c.vertical;
    layout->Reposition();
    for (size_t i = 0; i < c.at.size(); ++i) {
        EXPECT_FLOAT_EQ(At(static_cast<int>(i)).x, c.at[i].x) << "child " << i;
        EXPECT_FLOAT_EQ(At(static_cast<int>(i)).y, c.at[i].y) << "child " << i;
    }
}

// Cells set the block's size. Two columns span 2 * 60 + 10 = 130, so the first centre is -65 + 30
// = -35 and the next is 50 + 10 = 60 further. Three lines span 3 * 40 + 2 * 6 = 132, so the first
// centre is 66 - 20 = 46 and the next is 36 lower.
INSTANTIATE_TEST_SUITE_P(
    Grids, UILayoutTiles,
    ::testing::Values(TileCase{"TwoColumnsCentred", 2, H::Center, V::Middle, {{-35, 46}, {25, 46}, {-35, 10}, {25, 10}, {-35, -26}}},
                      TileCase{"NoColumnsIsOneRow", 0, H::Left, V::Top, {{-70, 30}, {-10, 30}, {50, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILayoutTest, RepositionsWhenItStartsThenOnlyOncePerLateFrameWhenAsked) {
    Make({{50, 40}, {30, 20}});
    Frames(1);
    EXPECT_EQ(repositions, 1);
    EXPECT_FALSE(layout->enabled());
    // A request of false schedules nothing, so the next frame leaves the count alone.
    layout->setRepositionNow(false);
    Frames(1);
    EXPECT_EQ(repositions, 1);
    // Requests made before a frame merge into one pending reposition, which waits for that frame
    // instead of running inside the setter.
    for (int i = 0; i < 3; ++i) layout->setRepositionNow(true);
    EXPECT_TRUE(layout->repositionPending());
    EXPECT_EQ(repositions, 1);
    Frames(1);
    EXPECT_EQ(repositions, 2);
    EXPECT_FALSE(layout->enabled());
    Frames(2);
    EXPECT_EQ(repositions, 2);
}

TEST_F(UILayoutTest, TheRepositionCallbackGoesWithTheLayout) {
    Make({{50, 40}});
    engine::Object::Destroy(layout->gameObject());
    // The callback captures the fixture, so it has to be empty as soon as Destroy returns; no
    // frame runs in between.
    EXPECT_FALSE(layout->onReposition);
}

TEST_F(UILayoutTest, InactiveChildrenAreLeftOutUnlessAsked) {
    Make({{50, 40}, {30, 20}, {40, 30}});
    layout->transform()->Find("child1")->gameObject()->SetActive(false);
    layout->horizontalAlign = H::Left;
    layout->Reposition();
    EXPECT_EQ(layout->GetChildList().size(), 2u);
    // Child 2 closes up on child 0, as the default gap and padding add nothing, while child 1
    // keeps the x of 3 it was created with.
    EXPECT_FLOAT_EQ(At(2).x, -100 + 50 + 20);
    EXPECT_FLOAT_EQ(At(1).x, 3);
    layout->hideInactive = false;
    layout->Reposition();
    EXPECT_EQ(layout->GetChildList().size(), 3u);
    EXPECT_FLOAT_EQ(At(1).x, -100 + 50);
}

TEST_F(UILayoutTest, KeptWithinItsPanelItMovesBackAndUpdatesTheScrollBars) {
    engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
    auto* clip = scroll->AddComponent<engine::Panel>();
    clip->clipping = engine::Panel::Clipping::SoftClip;
    // The clip spans -150 ... 150 across, so the 200-wide layout pushed out to 400 fits again at
    // 150 - 100 = 50.
    clip->baseClipRegion = {0, 0, 300, 200};
    auto* view = scroll->AddComponent<engine::ScrollView>();
    Make({{50, 40}}, scroll);
    layout->transform()->setLocalPosition({400, 0, 0});
    // Has to be set before the first frame, because the layout places itself as it starts.
    layout->keepWithinPanel = true;
    const int before = view->scrollbarUpdates();
    Frames(1);
    EXPECT_FLOAT_EQ(layout->transform()->localPosition().x, 50);  // its 200-wide bounds end at the clip's right edge
    EXPECT_EQ(view->scrollbarUpdates(), before + 1);
}

}  // namespace
