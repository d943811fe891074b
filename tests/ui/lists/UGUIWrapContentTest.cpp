/*
 * Tests a list that shows a long range of items with a small pool of children, moving those that
 * fall behind to the rows coming up. A table holds the expected layout and the expected reports
 * for three layouts, and each runs horizontally and vertically. A test builds the list, sorts it
 * to lay out the pool, clears the recorded reports, and then scrolls; what the fill callback
 * records after that is the wrapping alone. Distances are measured along the scroll direction, so
 * one set of numbers covers both orientations.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/ScrollRect.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "ui/lists/UGUIWrapContent.h"

namespace {

// Build turns this into the list's two flags: Grid sets multiLine, Flexible sets flexible, and
// SingleLine leaves both off.
enum class Mode { SingleLine, Grid, Flexible };

// One call of the fill callback: the slot in the pool and the item it now stands for. Equality
// lets whole report lists be compared, order included, and PrintTo makes a mismatch readable.
struct Seen {
    int wrapIndex;
    int realIndex;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& s, std::ostream* os) { *os << "(" << s.wrapIndex << ", " << s.realIndex << ")"; }
};
using Reports = std::vector<Seen>;

// What each mode does, in distances along the scroll direction (x, or -y when vertical).
struct ModeCase {
    const char* name;
    Mode mode;
    // Children created, which can exceed the pool: Grid makes ten and pools nine.
    int children;
    std::vector<float> initialAlong;  // of the pooled items, after sorting
    float scroll;
    // Calls expected after the scroll, in the order they arrive.
    Reports afterScroll;
    int boundedMax;  // the same scroll with the range cut to 0 ... boundedMax
    Reports bounded;
};

// SingleLine: after scrolling 700 the view's centre is at 700 + 200 = 900. The pool is 600 long,
// and even the last item, at 550, is 350 behind, more than half of that, so all six move on by
// 600. Grid: the centre is at 300 and half the pool is 150. The first line, at 50, is 250 behind
// and moves, but the second, at 150, is exactly 150 behind and stays.
const ModeCase kModes[] = {
    {"SingleLine", Mode::SingleLine, 6, {50, 150, 250, 350, 450, 550}, 700,
     {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}}, 7, {{0, 6}, {1, 7}}},
    // Three across; the tenth child is no whole line and sits out.
    {"Grid", Mode::Grid, 10, {50, 50, 50, 150, 150, 150, 250, 250, 250}, 100, {{0, 9}, {1, 10}, {2, 11}}, 5, {}},
    // Rows of 100, 200, 50 and 150, then 100 each.
    {"Flexible", Mode::Flexible, 4, {50, 200, 325, 425}, 450, {{0, 4}, {1, 5}, {2, 6}}, 5, {{0, 4}, {1, 5}}},
};

// Points into kModes, which lives as long as the program, so copies of a Param stay valid.
struct Param {
    const ModeCase* mode;
    bool horizontal;
    friend void PrintTo(const Param& p, std::ostream* os) { *os << p.mode->name << (p.horizontal ? "Horizontal" : "Vertical"); }
};

// A scroll rect whose viewport is its own 400-long, 300-across rectangle, hanging from its
// top-left corner; the list is the scroll rect's content, its items 100 x 100.
class UGUIWrapTest : public testsupport::CanvasTest, public ::testing::WithParamInterface<Param> {
protected:
    // The default of 49 gives a range of 50 items. The overrides must be set before this call,
    // since they are read here and not afterwards.
    void Build(int maxIndex = 49) {
        const bool h = GetParam().horizontal;
        engine::GameObject* view = Element("view", h ? engine::Vector2{400, 300} : engine::Vector2{300, 400});
        Rect(view)->setPivot({0, 1});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = h;
        scroll->vertical = !h;
        // Elastic or clamped movement, or leftover inertia, would shift the content after Scroll
        // writes its position. With both off it stays exactly where it was put, even beyond the
        // ends.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        // The 10 x 10 size is only a start; sorting stretches the content to the length of its
        // rows.
        engine::GameObject* contentObject = Element("content", {10, 10}, {}, view);
        content = Rect(contentObject);
        // Both anchors go to the view's top-left corner, so an anchored position of zero lines up
        // the starts of content and view.
        content->setAnchorMin({0, 1});
        content->setAnchorMax({0, 1});
        scroll->content = content;
        list = contentObject->AddComponent<UGUIWrapContent>();
        list->maxIndex = maxIndex;
        const Mode mode = GetParam().mode->mode;
        list->multiLine = mode == Mode::Grid;
        list->lineNum = 3;
        list->flexible = mode == Mode::Flexible;
        std::vector<float> sizes = sizesOverride;
        // Twenty rows: the first four add up to 500 and the other sixteen to 1600. The list
        // receives them in each mode, though the flag for using them is set in Flexible alone.
        if (sizes.empty()) {
            sizes = {100, 200, 50, 150};
            sizes.resize(20, 100);
        }
        list->setItemSizes(sizes);
        list->onInitializeItem = [this](engine::GameObject*, int wrap, int real) { seen.push_back({wrap, real}); };
        const int children = childrenOverride > 0 ? childrenOverride : GetParam().mode->children;
        // The names count up from item0, which is how Item finds a child whatever row it has moved
        // to.
        for (int i = 0; i < children; ++i) Element("item" + std::to_string(i), {100, 100}, {}, contentObject);
        Frames(1);
    }
    static engine::RectTransform* Rect(engine::GameObject* object) { return dynamic_cast<engine::RectTransform*>(object->transform()); }
    engine::RectTransform* Item(int i) const { return Rect(content->Find("item" + std::to_string(i))->gameObject()); }
    // Vertical lists run downwards, where y falls, so y is negated to make distances grow in both
    // orientations.
    float Along(const engine::RectTransform* item) const {
        return GetParam().horizontal ? item->localPosition().x : -item->localPosition().y;
    }
    float AlongSize(const engine::RectTransform* item) const {
        return GetParam().horizontal ? item->rect().width : item->rect().height;
    }
    // The distance is absolute, not added to the previous one. The frame afterwards gives the list
    // its chance to wrap before the test looks.
    void Scroll(float distance) {
        content->setAnchoredPosition(GetParam().horizontal ? engine::Vector2{-distance, 0} : engine::Vector2{0, distance});
        Frames(1);
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    UGUIWrapContent* list = nullptr;
    Reports seen;
    // Above 0, replaces the case's number of children.
    int childrenOverride = 0;
    // When not empty, replaces the twenty default row sizes.
    std::vector<float> sizesOverride;
};

TEST_P(UGUIWrapTest, SortingLaysThePoolOutFromTheFirstRowAndReportsEachItem) {
    const ModeCase& m = *GetParam().mode;
    Build();
    list->SortBasedOnScrollMovement();
    // Compared with the expected positions, not the number of children, because surplus children
    // are left out of the pool.
    ASSERT_EQ(list->children().size(), m.initialAlong.size());
    Reports expected;
    for (size_t i = 0; i < m.initialAlong.size(); ++i) {
        EXPECT_FLOAT_EQ(Along(list->children()[i].get()), m.initialAlong[i]) << "item " << i;
        expected.push_back({static_cast<int>(i), static_cast<int>(i)});
    }
    EXPECT_EQ(seen, expected);
    // Flexible adds its sizes, 500 + 1600 = 2100. Grid needs 17 lines for 50 items at three per
    // line, the last one partly filled. SingleLine has 50 rows of 100.
    const float rows = m.mode == Mode::Flexible ? 2100 : m.mode == Mode::Grid ? 1700 : 5000;
    EXPECT_FLOAT_EQ(AlongSize(content), rows);
    if (m.mode == Mode::Grid) {
        EXPECT_FALSE(Item(9)->gameObject()->activeSelf());
    }
    if (m.mode == Mode::Flexible) {
        EXPECT_FLOAT_EQ(AlongSize(Item(1)), 200);
    }
}

TEST_P(UGUIWrapTest, ScrollingMovesItemsThatLeftThePoolsExtentToTheirNewRows) {
    const ModeCase& m = *GetParam().mode;
    Build();
    list->SortBasedOnScrollMovement();
    // Sorting has already reported the pool once; without this those calls would be mixed with the
    // wrapping ones.
    seen.clear();
    Scroll(m.scroll);
    EXPECT_EQ(seen, m.afterScroll);
    if (m.mode == Mode::Flexible) {
        EXPECT_FLOAT_EQ(AlongSize(Item(1)), 100);  // resized to its new row
        // Row 5 spans 600 to 700, after the first four rows (500) and row 4 (100), so its centre
        // is 650. The last child still holds row 3.
        EXPECT_FLOAT_EQ(Along(Item(1)), 650);
        EXPECT_EQ(list->childrenIndices(), (std::vector<int>{4, 5, 6, 3}));
    }
}

TEST_P(UGUIWrapTest, ItemsWhoseNewRowLeavesTheRangeStayWhereTheyAre) {
    const ModeCase& m = *GetParam().mode;
    // With SingleLine cut to 7, slots 0 and 1 can take items 6 and 7, but slot 2 would need item 8
    // and so stays behind with those after it. In Grid the next line would start at item 9, past
    // 5, so nothing moves.
    Build(m.boundedMax);
    list->SortBasedOnScrollMovement();
    const float lastAlong = Along(list->children().back().get());
    seen.clear();
    Scroll(m.scroll);
    EXPECT_EQ(seen, m.bounded);
    if (m.mode != Mode::Grid) {
        EXPECT_FLOAT_EQ(Along(list->children()[2].get()), m.initialAlong[2]);
    }
    EXPECT_FLOAT_EQ(Along(list->children().back().get()), lastAlong);
}

TEST_P(UGUIWrapTest, InactiveChildrenSitOutOfThePoolWhenAsked) {
    const ModeCase& m = *GetParam().mode;
    Build();
    // Must happen before the sort, which decides who joins the pool. The next child then takes
    // slot 1, so no gap is left where item1 was.
    Item(1)->gameObject()->SetActive(false);
    list->hideInactive = true;
    list->SortBasedOnScrollMovement();
    ASSERT_EQ(list->children().size(), m.initialAlong.size() - 1);
    for (const auto& item : list->children()) EXPECT_NE(item->name(), "item1");
    EXPECT_FLOAT_EQ(Along(list->children()[1].get()), m.initialAlong[1]);
}

// Pairs each layout with both directions, giving six parameters.
std::vector<Param> allParams() {
    std::vector<Param> params;
    for (const ModeCase& m : kModes) {
        params.push_back({&m, true});
        params.push_back({&m, false});
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(ModesAndOrientations, UGUIWrapTest, ::testing::ValuesIn(allParams()), [](const auto& info) {
    return std::string(info.param.mode->name) + (info.param.horizontal ? "Horizontal" : "Vertical");
});

class UGUIWrapSingle : public UGUIWrapTest {};

TEST_P(UGUIWrapSingle, WithTheDefaultRangeNothingEverMoves) {
    // The range holds item 0 alone, so no slot has another item to move to, however far the list
    // scrolls.
    Build(0);
    list->SortBasedOnScrollMovement();
    seen.clear();
    // Runs from 150 to 1500 in absolute distances, well past the 600-long pool.
    for (int step = 1; step <= 10; ++step) Scroll(150.0f * static_cast<float>(step));
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(Along(Item(0)), 50);
}

INSTANTIATE_TEST_SUITE_P(Orientations, UGUIWrapSingle, ::testing::Values(Param{&kModes[0], true}, Param{&kModes[0], false}),
                         [](const auto& info) { return std::string(info.param.horizontal ? "Horizontal" : "Vertical"); });

class UGUIWrapLongFlexible : public UGUIWrapTest {};

// Eight rows of 100 outreach the 400 view: half the pool (400), not the view, bounds the band.
TEST_P(UGUIWrapLongFlexible, HalfALongPoolBoundsTheBand) {
    childrenOverride = 8;
    sizesOverride.assign(20, 100);
    Build(19);
    list->SortBasedOnScrollMovement();
    seen.clear();
    // The centre is at 440 and the first item at 50, so it is 390 behind and just inside the band
    // of 400.
    Scroll(240);
    EXPECT_TRUE(seen.empty());
    // Now it is 410 behind and jumps by the pool's length of 800, from 50 to 850.
    Scroll(260);
    EXPECT_EQ(seen, (Reports{{0, 8}}));
    EXPECT_FLOAT_EQ(Along(Item(0)), 850);
    Scroll(300);
    Scroll(290);  // back: the item is 360 past the centre, inside the band
    EXPECT_FLOAT_EQ(Along(Item(0)), 850);
    // The centre is back at 400, leaving the item 450 ahead, so it returns by 800 to its first
    // row.
    Scroll(200);
    EXPECT_FLOAT_EQ(Along(Item(0)), 50);
}

INSTANTIATE_TEST_SUITE_P(Orientations, UGUIWrapLongFlexible, ::testing::Values(Param{&kModes[2], true}, Param{&kModes[2], false}),
                         [](const auto& info) { return std::string(info.param.horizontal ? "Horizontal" : "Vertical"); });

// Rows of 100, 200 and 50 only, for a range of 0 ... 49: the children past the third sit out,
// and no item steps onto a row without a size.
TEST_P(UGUIWrapLongFlexible, ASizesListShorterThanTheRangeEndsTheRows) {
    childrenOverride = 5;
    sizesOverride = {100, 200, 50};
    // The range allows 50 items but three sizes exist, so the content is 100 + 200 + 50 = 350
    // long.
    Build(49);
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(list->children().size(), 3u);
    EXPECT_FALSE(Item(3)->gameObject()->activeSelf());
    EXPECT_FALSE(Item(4)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(AlongSize(content), 350);
    seen.clear();
    // Tries both directions, including far beyond either end; no scroll may report an item or
    // change the indices.
    for (float at : {400.0f, 1500.0f, 0.0f, -900.0f}) Scroll(at);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(list->childrenIndices(), (std::vector<int>{0, 1, 2}));
}

class UGUIWrapZeroSizes : public UGUIWrapTest {};

// A list whose item sizes are 0 stacks its pool at the start and never wraps.
TEST_P(UGUIWrapZeroSizes, ItemSizesOfZeroNeverDivide) {
    Build();
    // The pool's length becomes 0, so wrapping has no distance to move an item by and must leave
    // the pool alone.
    list->itemSize = 0;
    list->itemSize2 = 0;
    list->SortBasedOnScrollMovement();
    ASSERT_FALSE(list->children().empty());
    seen.clear();
    for (float at : {350.0f, 5000.0f, -700.0f}) Scroll(at);
    EXPECT_TRUE(seen.empty());
    for (const auto& item : list->children()) EXPECT_FLOAT_EQ(Along(item.get()), 0) << item->name();
}

// Flexible is left out because its rows take their lengths from the sizes list rather than from
// these two fields.
INSTANTIATE_TEST_SUITE_P(SingleLineAndGrid, UGUIWrapZeroSizes,
                         ::testing::Values(Param{&kModes[0], true}, Param{&kModes[0], false}, Param{&kModes[1], true}, Param{&kModes[1], false}),
                         [](const auto& info) { return std::string(info.param.mode->name) + (info.param.horizontal ? "Horizontal" : "Vertical"); });

class UGUIWrapSetup : public testsupport::CanvasTest {};

// Without a scroll rect, or with a grid of no items per line, sorting does nothing.
TEST_F(UGUIWrapSetup, SortingNeedsAScrollRectAndAGridNeedsItemsPerLine) {
    engine::GameObject* holder = Element("holder", {100, 100});
    auto* list = holder->AddComponent<UGUIWrapContent>();
    Element("item", {100, 100}, {20, 30}, holder);
    // At this point the holder has no scroll rect above it, so the pool stays empty.
    list->SortBasedOnScrollMovement();
    EXPECT_TRUE(list->children().empty());
    engine::GameObject* view = Element("view", {300, 400});
    view->AddComponent<engine::ScrollRect>()->content = dynamic_cast<engine::RectTransform*>(holder->transform());
    // Now the scroll rect is there and the range is valid, which leaves the zero items per line as
    // the one thing that stops the sort.
    holder->transform()->SetParent(view->transform());
    list->multiLine = true;
    list->lineNum = 0;
    list->maxIndex = 9;
    list->SortBasedOnScrollMovement();
    // Wrapping after a refused sort has to cope with an empty pool.
    list->WrapContent();
    EXPECT_TRUE(list->children().empty());
}

TEST_F(UGUIWrapSetup, AGridWithoutItemsPerLineIsALoggedError) {
    engine::GameObject* view = Element("view", {300, 400});
    engine::GameObject* holder = Element("holder", {100, 100}, {}, view);
    view->AddComponent<engine::ScrollRect>()->content = dynamic_cast<engine::RectTransform*>(holder->transform());
    auto* list = holder->AddComponent<UGUIWrapContent>();
    Element("item", {100, 100}, {20, 30}, holder);
    list->multiLine = true;
    list->lineNum = 0;
    // Starts after the setup, so the count covers what the sort logs.
    testsupport::EngineLogCapture log;
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_TRUE(list->children().empty());
}

TEST_F(UGUIWrapSetup, TheFillCallbackGoesWithTheList) {
    auto* list = Element("holder", {100, 100})->AddComponent<UGUIWrapContent>();
    list->onInitializeItem = [](engine::GameObject*, int, int) {};
    // The callback is emptied on destruction, so the list does not keep its captures.
    engine::Object::Destroy(list->gameObject());
    EXPECT_FALSE(list->onInitializeItem);
}

TEST_F(UGUIWrapSetup, SettingItemSizesKeepsTheRunningSums) {
    auto* list = Element("holder", {100, 100})->AddComponent<UGUIWrapContent>();
    list->setItemSizes({100, 200, 50});
    // The getter returns the plain row sizes, not accumulated ones such as 100, 300, 350.
    EXPECT_EQ(list->itemSizes(), (std::vector<float>{100, 200, 50}));
    // A clone must carry the same sizes over without a further call to the setter.
    auto* copy = dynamic_cast<UGUIWrapContent*>(list->CloneOnto(*Element("copy", {1, 1})));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->itemSizes(), list->itemSizes());
}

}  // namespace
