/*
 * Checks a list that reuses a small pool of items, laid out in lines, over a longer range of
 * indices as a scroll view moves. MultiRowTest runs in both orientations: Build makes the objects
 * and runs one frame, a sort places and reports the pool, and Scroll makes lines wrap. Along,
 * Across and Scroll absorb the axis and sign, so one set of expected numbers serves both. Reports
 * gather in seen, which a test clears when only later wraps matter. The other fixtures check
 * centring, fitting and zero sizes without running a frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/widgets/ScrollView.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/ItemReport.h"
#include "tests/support/WidgetFixture.h"
#include "ui/lists/MultiRowWrapContent.h"

namespace {

using Seen = testsupport::ItemReport;

// A 400 x 400 clipping panel with a scroll view; lines of three 100 apart both ways, the first
// line 150 from the view's centre and the lines' middle on the view's centre.
class MultiRowTest : public testsupport::WidgetTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Horizontal() const { return GetParam(); }
    void Build(int items, int firstLine, int lastLine) {
        engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
        clip = scroll->AddComponent<engine::Panel>();
        clip->clipping = engine::Panel::Clipping::SoftClip;
        clip->baseClipRegion = {0, 0, 400, 400};
        view = scroll->AddComponent<engine::ScrollView>();
        view->movement = Horizontal() ? engine::ScrollView::Movement::Horizontal : engine::ScrollView::Movement::Vertical;
        engine::GameObject* listObject = engine::GameObject::Create("list", scroll->transform());
        listObject->transform()->setLocalPosition(Horizontal() ? engine::Vector3{-150, 100, 0} : engine::Vector3{-100, 150, 0});
        list = listObject->AddComponent<MultiRowWrapContent>();
        // Vertical lines run 0, -1, -2, ... downward, so their range is negative.
        list->minIndex = Horizontal() ? firstLine * 3 : -(lastLine * 3 + 2);
        list->maxIndex = Horizontal() ? lastLine * 3 + 2 : -firstLine * 3;
        list->onInitializeItem = [this](engine::GameObject* item, int wrap, int real) { seen.push_back({item->name(), wrap, real}); };
        list->startDo = startDo;
        for (int i = 0; i < items; ++i) Touchable("item" + std::to_string(i), 90, 90, {}, listObject);
        Frames(1);
    }
    engine::GameObject* Item(int i) const { return list->transform()->Find("item" + std::to_string(i))->gameObject(); }
    // Along the lines, and across them.
    float Along(int i) const {
        const engine::Vector3 p = Item(i)->transform()->localPosition();
        // Vertical lines run downward with falling y, so the sign is turned to make the distance
        // grow from 0 in both orientations.
        return Horizontal() ? p.x : -p.y;
    }
    float Across(int i) const {
        const engine::Vector3 p = Item(i)->transform()->localPosition();
        return Horizontal() ? -p.y : p.x;
    }
    // A positive distance moves the content left or up, which brings later lines into view.
    void Scroll(float distance) { view->MoveRelative(Horizontal() ? engine::Vector3{-distance, 0, 0} : engine::Vector3{0, distance, 0}); }

    engine::Panel* clip = nullptr;
    engine::ScrollView* view = nullptr;
    MultiRowWrapContent* list = nullptr;
    std::vector<Seen> seen;
    bool startDo = false;
};

TEST_P(MultiRowTest, WholeLinesJoinThePoolAndEachItemReportsLineTimesRowsPlusPlace) {
    Build(10, 0, 49);
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(list->children().size(), 9u);
    EXPECT_FALSE(Item(9)->activeSelf());
    EXPECT_FLOAT_EQ(Along(5), 100);
    EXPECT_FLOAT_EQ(Across(5), 200);
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[5], (Seen{"item5", 5, 5}));
}

// Whole lines count every child; an inactive one among them then sits out of the pool.
TEST_P(MultiRowTest, InactiveChildrenSitOutOfThePoolWhenAsked) {
    Build(10, 0, 49);
    Item(4)->SetActive(false);
    list->hideInactive = true;
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(list->children().size(), 8u);
    EXPECT_FALSE(Item(9)->activeSelf());
    EXPECT_FLOAT_EQ(Along(5), 100);
    EXPECT_FLOAT_EQ(Across(5), 100);
}

TEST_P(MultiRowTest, ScrollingMovesTheFirstLineBehindTheLast) {
    Build(9, 0, 49);
    list->SortBasedOnScrollMovement();
    seen.clear();
    Scroll(60);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, 9}, {"item1", 1, 10}, {"item2", 2, 11}}));
    EXPECT_FLOAT_EQ(Along(1), 300);
    EXPECT_FLOAT_EQ(Across(1), 100);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Item(i)->activeSelf()) << "three lines never outnumber the view's";
}

// Lines 1 ... 3 (centres 100 ... 300, 90 deep) are the range's last; dragged 160 on, the view
// springs back once released until their first edge meets its own.
TEST_P(MultiRowTest, AtTheEndOfTheRangeLinesStayAndTheViewSpringsBack) {
    Build(9, 0, 3);
    list->SortBasedOnScrollMovement();
    Scroll(60);
    seen.clear();
    view->Press(true);
    Scroll(100);
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(Along(3), 100);
    EXPECT_TRUE(view->restrictWithinPanel);
    view->Press(false);
    Frames(60);
    const engine::Vector2 offset = clip->clipOffset();
    EXPECT_NEAR(Horizontal() ? offset.x : -offset.y, 105, 0.5f);  // line 1 starts 95 from the centre, the view 200
    EXPECT_TRUE(view->restrictWithinPanel);
}

TEST_P(MultiRowTest, WithTheDefaultRangeLinesWrapForEver) {
    Build(9, 0, 0);
    list->minIndex = list->maxIndex = 0;
    list->SortBasedOnScrollMovement();
    for (int step = 0; step < 40; ++step) Scroll(50);
    EXPECT_FLOAT_EQ(Along(0), 2100);  // seven pool extents on: line 21 of a view at 2000 ... 2400
    EXPECT_EQ(seen.back().realIndex, 3 * 22 + 2);
}

// Seven lines, six visible: the last two lines, outside the band, are deactivated.
TEST_P(MultiRowTest, LinesOutsideTheVisibleBandAreDeactivatedWhenThePoolOutnumbersTheView) {
    Build(21, 0, 20);
    list->SortBasedOnScrollMovement();
    list->WrapContent();
    for (int i = 0; i < 21; ++i) EXPECT_EQ(Item(i)->activeSelf(), i < 15) << "item " << i;
}

// Twelve lines: with most culled, the range's first line keeps an item active (the line's
// last, which the wrap remembers for it) though out of view.
TEST_P(MultiRowTest, TheFirstLineOfTheRangeStaysActiveWhenMostLinesAreCulled) {
    Build(36, 0, 49);
    list->SortBasedOnScrollMovement();
    Scroll(250);
    EXPECT_FALSE(Item(0)->activeSelf());
    EXPECT_TRUE(Item(2)->activeSelf());
    EXPECT_EQ(list->ItemOnLine(0), Item(2)->transform());
    EXPECT_FALSE(Item(3)->activeSelf());
    EXPECT_TRUE(Item(9)->activeSelf());
    EXPECT_FALSE(Item(21)->activeSelf());
}

TEST_P(MultiRowTest, SetToStartByItselfItLaysOutItsLinesAsItStarts) {
    startDo = true;
    Build(7, 0, 49);
    EXPECT_EQ(list->children().size(), 6u);
    EXPECT_FLOAT_EQ(Along(4), 100);
    EXPECT_FLOAT_EQ(Across(4), 100);
    // Only a lower bound is checked, which also stops the test before seen[4] could read past the
    // end.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[4], (Seen{"item4", 4, 4}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, MultiRowTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Horizontal" : "Vertical"); });

struct RepositionCase {
    const char* name;
    int rowNum;
    bool autoAdjust;
    float clipWidth;
    int rowWidth;  // after
    float x;
    friend void PrintTo(const RepositionCase& c, std::ostream* os) { *os << c.name; }
};

class MultiRowReposition : public testsupport::WidgetTest, public ::testing::WithParamInterface<RepositionCase> {};

TEST_P(MultiRowReposition, CentresTheLinesAndFitsTheirSpacingToAWidePanel) {
    const RepositionCase& c = GetParam();
    engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
    auto* clip = scroll->AddComponent<engine::Panel>();
    clip->clipping = engine::Panel::Clipping::SoftClip;
    clip->baseClipRegion = {0, 0, c.clipWidth, 400};
    auto* list = engine::GameObject::Create("list", scroll->transform())->AddComponent<MultiRowWrapContent>();
    list->transform()->setLocalPosition({7, 8, 9});
    list->rowNum = c.rowNum;
    list->bAutoAdjust = c.autoAdjust;
    list->Reposition();
    EXPECT_EQ(list->rowWidth, c.rowWidth);
    EXPECT_EQ(list->transform()->localPosition(), (engine::Vector3{c.x, 8, 9}));
}

// Centring puts x at minus half of (rowNum - 1) * rowWidth: three rows give -100, four give -150,
// and four at the fitted width of 292 give -438. The old x of 7 is replaced, while y and z stay.
INSTANTIATE_TEST_SUITE_P(Examples, MultiRowReposition,
                         ::testing::Values(RepositionCase{"ThreeRows", 3, false, 1200, 100, -100},
                                           RepositionCase{"FourRows", 4, false, 1200, 100, -150},
                                           RepositionCase{"FittedToAWidePanel", 4, true, 1200, 292, -438},
                                           RepositionCase{"APanelOf1100IsNotWide", 4, true, 1100, 100, -150},
                                           RepositionCase{"OneRowIsNeverFitted", 1, true, 1200, 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class MultiRowSetup : public testsupport::WidgetTest {};

TEST_F(MultiRowSetup, AutoAdjustOnlyWhenAskedAndFittingNeedsAPanelOnTheParent) {
    testsupport::EngineLogCapture log;
    engine::GameObject* holder = engine::GameObject::Create("holder", root->transform());
    auto* list = engine::GameObject::Create("list", holder->transform())->AddComponent<MultiRowWrapContent>();
    list->rowNum = 4;
    list->AutoAdjust();
    EXPECT_FLOAT_EQ(list->transform()->localPosition().x, 0);
    list->bAutoAdjust = true;
    list->AutoAdjust();
    // The holder has no panel, so fitting logs an error and keeps the spacing of 100, but centring
    // still moves the list by 3 * 100 / 2 = 150.
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_EQ(list->rowWidth, 100);
    EXPECT_FLOAT_EQ(list->transform()->localPosition().x, -150);
}

TEST_F(MultiRowSetup, NoRowsOrNoItemSizeNeverDivide) {
    engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
    scroll->AddComponent<engine::Panel>();
    scroll->AddComponent<engine::ScrollView>()->movement = engine::ScrollView::Movement::Vertical;
    auto* list = engine::GameObject::Create("list", scroll->transform())->AddComponent<MultiRowWrapContent>();
    for (int i = 0; i < 3; ++i) Touchable("item", 90, 90, {}, list->gameObject());
    int reports = 0;
    list->onInitializeItem = [&reports](engine::GameObject*, int, int) { ++reports; };
    list->rowNum = 0;
    // Without rows the pool stays empty, so neither the sort nor the wrap has an item to place.
    list->SortBasedOnScrollMovement();
    list->WrapContent();
    EXPECT_TRUE(list->children().empty());
    list->rowNum = 3;
    list->itemSize = 0;
    list->rowWidth = 0;
    list->SortBasedOnScrollMovement();
    list->WrapContent();
    // With sizes of 0 the pool has no extent, yet its three items are still reported once, and
    // wrapping adds no report.
    EXPECT_EQ(reports, 3);
}

// The error is logged, and items stacked at the start by sizes of 0 all report the first place.
TEST_F(MultiRowSetup, NoRowsIsALoggedErrorAndSizesOfZeroReportTheFirstPlace) {
    testsupport::EngineLogCapture log;
    engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
    scroll->AddComponent<engine::Panel>();
    scroll->AddComponent<engine::ScrollView>()->movement = engine::ScrollView::Movement::Vertical;
    auto* list = engine::GameObject::Create("list", scroll->transform())->AddComponent<MultiRowWrapContent>();
    for (int i = 0; i < 3; ++i) Touchable("item", 90, 90, {}, list->gameObject());
    std::vector<int> reals;
    list->onInitializeItem = [&reals](engine::GameObject*, int, int real) { reals.push_back(real); };
    list->rowNum = 0;
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    list->rowNum = 2;
    list->itemSize = 0;
    list->rowWidth = 0;
    list->SortBasedOnScrollMovement();
    // Three items in rows of two make one whole line, so two report. The index follows from the
    // position, which is 0 for both; counted by order they would be 0 and 1.
    EXPECT_EQ(reals, (std::vector<int>{0, 0}));
}

}  // namespace
