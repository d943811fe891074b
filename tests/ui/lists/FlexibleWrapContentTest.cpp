#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/widgets/ScrollView.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/ItemReport.h"
#include "tests/support/WidgetFixture.h"
#include "ui/lists/FlexibleWrapContent.h"

namespace {

using Seen = testsupport::ItemReport;

// A 300 x 400 clipping panel with a vertical scroll view; the list hangs 150 above the view's
// centre, and its items ("item0" at the top) are 100 high unless a test says otherwise.
class FlexibleWrapTest : public testsupport::WidgetTest {
protected:
    void Build(std::vector<int> heights, int minIndex = 0, int maxIndex = 0) {
        engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
        clip = scroll->AddComponent<engine::Panel>();
        clip->clipping = engine::Panel::Clipping::SoftClip;
        clip->baseClipRegion = {0, 0, 300, 400};
        view = scroll->AddComponent<engine::ScrollView>();
        view->movement = engine::ScrollView::Movement::Vertical;
        engine::GameObject* listObject = engine::GameObject::Create("list", scroll->transform());
        listObject->transform()->setLocalPosition({0, 150, 0});
        list = listObject->AddComponent<FlexibleWrapContent>();
        list->minIndex = minIndex;
        list->maxIndex = maxIndex;
        list->onInitializeItem = [this](engine::GameObject* item, int wrap, int real) { seen.push_back({item->name(), wrap, real}); };
        if (scriptClipMove) clip->onClipMove = scriptClipMove;
        for (size_t i = 0; i < heights.size(); ++i) {
            const int at = static_cast<int>(heights.size() - 1 - i);  // bottom first: sorting has work to do
            Touchable("item" + std::to_string(at), 100, heights[at], {0, -10.0f * static_cast<float>(at)}, listObject);
        }
        Frames(1);
    }
    void BuildSorted(int items, int minIndex = 0, int maxIndex = 0) {
        Build(std::vector<int>(static_cast<size_t>(items), 100), minIndex, maxIndex);
        list->SortBasedOnScrollMovement(true);
        seen.clear();
    }
    engine::GameObject* Item(int i) const { return list->transform()->Find("item" + std::to_string(i))->gameObject(); }
    float Y(int i) const { return Item(i)->transform()->localPosition().y; }
    // Moves the content up: the view shows later rows.
    void Scroll(float distance) { view->MoveRelative({0, distance, 0}); }

    engine::Panel* clip = nullptr;
    engine::ScrollView* view = nullptr;
    FlexibleWrapContent* list = nullptr;
    std::vector<Seen> seen;
    // Set on the panel before the list starts, as a script would have.
    std::function<void(engine::Panel*)> scriptClipMove;
};

TEST_F(FlexibleWrapTest, SortingStacksThePoolAndFillsItTopDown) {
    Build({100, 100, 100, 100, 100});
    list->SortBasedOnScrollMovement(true);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, -1}, {"item1", 1, -2}, {"item2", 2, -3}, {"item3", 3, -4}, {"item4", 4, -5}}));
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Y(i), -100.0f * static_cast<float>(i));
    seen.clear();
    list->SortBasedOnScrollMovement(false);
    EXPECT_TRUE(seen.empty());
}

// Names in the collation's order, which ignores case first: not the order of their bytes.
TEST_F(FlexibleWrapTest, SortingByNameFollowsTheCollationOrder) {
    Build({});
    for (const char* name : {"Item2", "apple", "item10", "Zed", "banana"}) Touchable(name, 100, 100, {}, list->gameObject());
    list->SortAlphabetically(true);
    EXPECT_EQ(seen, (std::vector<Seen>{{"apple", 0, -1}, {"banana", 1, -2}, {"item10", 2, -3}, {"Item2", 3, -4}, {"Zed", 4, -5}}));
    EXPECT_FLOAT_EQ(list->transform()->Find("Zed")->localPosition().y, -400);
}

TEST_F(FlexibleWrapTest, InactiveChildrenSitOutOfThePoolWhenAsked) {
    Build({100, 100, 100, 100, 100});
    Item(2)->SetActive(false);
    list->hideInactive = true;
    list->SortBasedOnScrollMovement(true);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, -1}, {"item1", 1, -2}, {"item3", 2, -3}, {"item4", 3, -4}}));
    EXPECT_FLOAT_EQ(Y(3), -200);
    list->hideInactive = false;
    list->SortBasedOnScrollMovement(false);
    EXPECT_EQ(list->children().size(), 5u);
}

TEST_F(FlexibleWrapTest, ScrollingPastTheBandMovesTheTopItemToTheBottom) {
    BuildSorted(5);
    int scrolls = 0;
    list->onScroll = [&scrolls] { ++scrolls; };
    Scroll(140);
    EXPECT_TRUE(seen.empty());
    Scroll(60);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, -6}}));
    EXPECT_FLOAT_EQ(Y(0), -500);
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(list->sortedIndices(), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_FALSE(view->restrictWithinPanel);
}

TEST_F(FlexibleWrapTest, AnUnboundedListKeepsRecyclingAndNeverRestricts) {
    BuildSorted(5);
    for (int step = 0; step < 20; ++step) {
        Scroll(50);
        ASSERT_FALSE(view->restrictWithinPanel) << "step " << step;
    }
    std::vector<int> real = list->realIndices();
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<int>{-14, -13, -12, -11, -10}));
    EXPECT_EQ(seen.back(), (Seen{"item3", 0, -14}));
}

TEST_F(FlexibleWrapTest, ABoundedListStopsAtItsEndAndSpringsBack) {
    BuildSorted(5, -7, -1);
    Scroll(200);
    Scroll(100);
    EXPECT_FALSE(view->restrictWithinPanel);
    seen.clear();
    view->Press(true);
    Scroll(100);
    EXPECT_TRUE(seen.empty());  // -8 is past the end
    EXPECT_TRUE(view->restrictWithinPanel);
    view->Press(false);
    Frames(60);
    EXPECT_NEAR(clip->clipOffset().y, -300, 0.5f);  // the last row's bottom on the view's bottom
}

TEST_F(FlexibleWrapTest, AnInactiveItemAtTheFarEndMakesTheViewRestrict) {
    BuildSorted(5);
    Item(4)->SetActive(false);  // the scripts hide rows past their data
    Scroll(50);
    EXPECT_TRUE(view->restrictWithinPanel);
    Item(4)->SetActive(true);
    Scroll(50);
    EXPECT_FALSE(view->restrictWithinPanel);
}

// A 300-high top item widens the band: it leaves only once the view is 500 past its centre,
// and then moves down by the whole pool (800).
TEST_F(FlexibleWrapTest, ItemHeightsSetTheBandAndTheMove) {
    Build({300, 100, 100, 200, 100});
    list->SortBasedOnScrollMovement(false);
    Scroll(340);
    EXPECT_TRUE(seen.empty());
    Scroll(20);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, -6}}));
    EXPECT_FLOAT_EQ(Y(0), -800);
}

// Eight rows of 100 outreach the 400 view: half the pool (400), not the view, bounds the band.
TEST_F(FlexibleWrapTest, HalfALongPoolBoundsTheBand) {
    BuildSorted(8);
    Scroll(200);
    EXPECT_TRUE(seen.empty());
    Scroll(50);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, -9}}));
    EXPECT_FLOAT_EQ(Y(0), -800);
    Scroll(50);
    Scroll(-10);  // back up: the bottom item is 360 below the centre, inside the band
    EXPECT_FLOAT_EQ(Y(0), -800);
    Scroll(-100);
    EXPECT_FLOAT_EQ(Y(0), 0);
    EXPECT_EQ(seen.back(), (Seen{"item0", 7, -1}));
}

TEST_F(FlexibleWrapTest, WhileJumpingPanelMovesDoNotWrap) {
    BuildSorted(5);
    int scrolls = 0;
    list->onScroll = [&scrolls] { ++scrolls; };
    list->isJump = true;
    Scroll(1000);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(scrolls, 0);
}

struct Jump {
    const char* name;
    int minIndex, maxIndex;
    float scrollFirst;  // > 0: the content moved up since the last wrap, so the walk runs backward
    int jumpIndex;
    std::vector<int> realByChild;
    int placedChild;
    bool restricts;
    size_t assigned;
    friend void PrintTo(const Jump& j, std::ostream* os) { *os << j.name; }
};

class FlexibleJumpTest : public FlexibleWrapTest, public ::testing::WithParamInterface<Jump> {};

TEST_P(FlexibleJumpTest, GivesThePoolTheRowsFromTheJumpRow) {
    const Jump& jump = GetParam();
    BuildSorted(5, jump.minIndex, jump.maxIndex);
    std::vector<Seen> jumped;
    list->onInitializeJumpItem = [&](engine::GameObject* item, int index, int real, int jumpIndex) {
        EXPECT_EQ(jumpIndex, jump.jumpIndex);
        jumped.push_back({item->name(), index, real});
    };
    list->isJump = true;
    Scroll(jump.scrollFirst);
    list->JumpWrapContent(jump.jumpIndex, -1234);
    EXPECT_EQ(list->realIndices(), jump.realByChild);
    EXPECT_FLOAT_EQ(Y(jump.placedChild), -1234);
    EXPECT_FALSE(list->isJump);
    EXPECT_EQ(view->restrictWithinPanel, jump.restricts);
    EXPECT_EQ(jumped.size(), jump.assigned);
    for (const Seen& s : jumped) EXPECT_EQ(s.realIndex, jump.realByChild[s.wrapIndex]) << s.item;
    EXPECT_TRUE(seen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, FlexibleJumpTest,
    ::testing::Values(Jump{"ForwardPastTheEnd", -20, -1, 0, 3, {-3, -2, -1, -4, -5}, 0, false, 5},
                      Jump{"BackwardPastTheStart", -20, -1, 150, 18, {-16, -17, -20, -19, -18}, 4, false, 5},
                      Jump{"RowsOutsideTheRangeAreLeftAlone", -3, -1, 0, 1, {-1, -2, -3, -4, -5}, 0, true, 3},
                      Jump{"UnboundedTakesTheRowsAsTheyCome", 0, 0, 0, 7, {-7, -6, -5, -4, -3}, 0, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows near the ends of int sit beside ordinary ones: the order by real index holds where a
// difference of two indices would overflow, and a row past the end of int is no row.
TEST_F(FlexibleWrapTest, RealIndicesAtTheEndsOfIntSortWithoutOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    BuildSorted(5);
    list->isJump = true;
    list->JumpWrapContent(-(kMax - 2), 0);
    EXPECT_EQ(list->realIndices(), (std::vector<int>{kMax - 2, kMax - 1, kMax, -4, -5}));
    EXPECT_EQ(list->sortedIndices(), (std::vector<int>{2, 1, 0, 3, 4}));
    EXPECT_TRUE(view->restrictWithinPanel);
}

TEST_F(FlexibleWrapTest, ItemsWithoutWidgetsAndAnEmptyPoolAreHarmless) {
    BuildSorted(0);
    list->WrapContent();
    list->JumpWrapContent(3, 0);
    engine::GameObject::Create("bare", list->transform());
    list->SortBasedOnScrollMovement(true);
    EXPECT_EQ(seen, (std::vector<Seen>{{"bare", 0, -1}}));
    Scroll(500);
    EXPECT_EQ(seen.size(), 2u);
}

// Four rows of 100 and a bare item: the pool is 400 high, so the top row wraps by 400.
TEST_F(FlexibleWrapTest, AnItemWithoutAWidgetAddsNoHeightToThePool) {
    Build({100, 100, 100, 100});
    engine::GameObject::Create("bare", list->transform())->transform()->setLocalPosition({0, -1000, 0});
    list->SortBasedOnScrollMovement(false);
    Scroll(160);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].item, "item0");
    EXPECT_FLOAT_EQ(Y(0), -400);
}

TEST_F(FlexibleWrapTest, WithoutAPanelTheListLogsAnErrorAndDoesNothing) {
    testsupport::EngineLogCapture log;
    engine::GameObject* loose = engine::GameObject::Create("loose");
    auto* orphan = loose->AddComponent<FlexibleWrapContent>();
    Frames(1);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    orphan->WrapContent();
    orphan->SortBasedOnScrollMovement(true);
    EXPECT_TRUE(orphan->children().empty());
}

// The panel's earlier clip-move callback still runs, and the scripts' callbacks go with the list.
TEST_F(FlexibleWrapTest, TheListJoinsThePanelsCallbackAndDropsItsOwnWhenDestroyed) {
    int panelMoves = 0;
    scriptClipMove = [&panelMoves](engine::Panel*) { ++panelMoves; };
    BuildSorted(5);
    Scroll(200);
    EXPECT_EQ(panelMoves, 1);
    EXPECT_EQ(seen.size(), 1u);
    list->onInitializeJumpItem = [](engine::GameObject*, int, int, int) {};
    list->onScroll = [] {};
    engine::Object::Destroy(list->gameObject());
    EXPECT_FALSE(list->onInitializeItem);
    EXPECT_FALSE(list->onInitializeJumpItem);
    EXPECT_FALSE(list->onScroll);
    Frames(1);
    Scroll(200);
    EXPECT_EQ(panelMoves, 2);
}

}  // namespace
