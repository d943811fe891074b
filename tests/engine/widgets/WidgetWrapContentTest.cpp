#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/widgets/ScrollView.h"
#include "engine/widgets/WidgetWrapContent.h"
#include "tests/support/ItemReport.h"
#include "tests/support/WidgetFixture.h"

namespace {

using engine::Vector3;

struct Orientation {
    const char* name;
    engine::ScrollView::Movement movement;
    float sign;  // +1: lines grow along +x; -1: along -y
    friend void PrintTo(const Orientation& o, std::ostream* os) { *os << o.name; }
};

using Seen = testsupport::ItemReport;

// A 400 x 400 clipping panel with a scroll view; the list sits 150 from the view's centre
// toward the first line, its items 100 apart.
class WrapContentTest : public testsupport::WidgetTest, public ::testing::WithParamInterface<Orientation> {
protected:
    // Lines 0 ... last, as indices of this orientation.
    void Build(int items, int last) { Build(items, std::min(Index(0), Index(last)), std::max(Index(0), Index(last))); }
    void Build(int items, int minIndex, int maxIndex, bool startDo = false) {
        engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
        scroll->setLayer(kUILayer);
        clip = scroll->AddComponent<engine::Panel>();
        clip->clipping = engine::Panel::Clipping::SoftClip;
        clip->baseClipRegion = {0, 0, 400, 400};
        view = scroll->AddComponent<engine::ScrollView>();
        view->movement = GetParam().movement;
        engine::GameObject* listObject = engine::GameObject::Create("list", scroll->transform());
        listObject->setLayer(kUILayer);
        listObject->transform()->setLocalPosition(At(-150));
        list = listObject->AddComponent<engine::WidgetWrapContent>();
        list->minIndex = minIndex;
        list->maxIndex = maxIndex;
        list->startDo = startDo;
        list->onInitializeItem = [this](engine::GameObject* item, int wrap, int real) { seen.push_back({item->name(), wrap, real}); };
        // Made last first and unevenly spaced, so sorting has work to do.
        for (int k = items - 1; k >= 0; --k) {
            const Vector3 at = At(37.0f * static_cast<float>(k));
            Touchable("item" + std::to_string(k), 100, 100, {at.x, at.y}, listObject);
        }
        Frames(1);
    }
    // A point `along` the list's direction (positive toward later lines).
    Vector3 At(float along) const {
        const float s = GetParam().sign;
        return GetParam().movement == engine::ScrollView::Movement::Horizontal ? Vector3{along * s, 0, 0} : Vector3{0, along * s, 0};
    }
    float AlongOf(const std::string& item) const {
        const Vector3 p = Item(item)->transform()->localPosition();
        return GetParam().movement == engine::ScrollView::Movement::Horizontal ? p.x * GetParam().sign : p.y * GetParam().sign;
    }
    engine::GameObject* Item(const std::string& name) const { return list->transform()->Find(name)->gameObject(); }
    int Index(int line) const { return static_cast<int>(GetParam().sign) * line; }
    // Scrolls the content so the view moves `distance` toward later lines.
    void Scroll(float distance) { view->MoveRelative(At(-distance)); }
    std::set<int> Indices() const {
        std::set<int> lines;
        for (const auto& child : list->children()) {
            const float along = AlongOf(child->name());
            lines.insert(Index(static_cast<int>(along / 100)));
        }
        return lines;
    }

    engine::Panel* clip = nullptr;
    engine::ScrollView* view = nullptr;
    engine::WidgetWrapContent* list = nullptr;
    std::vector<Seen> seen;
};

TEST_P(WrapContentTest, SortingLaysThePoolOutByPositionAndReportsEachIndex) {
    Build(4, 49);
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, Index(0)}, {"item1", 1, Index(1)}, {"item2", 2, Index(2)}, {"item3", 3, Index(3)}}));
    EXPECT_FLOAT_EQ(AlongOf("item2"), 200);
}

// Set to start by itself, the list sorts and wraps as it starts; until then every wrap also
// reports the items that stayed, afterwards only the moved ones.
TEST_P(WrapContentTest, StartingByItselfItSortsWrapsAndReportsEveryItem) {
    Build(3, std::min(Index(0), Index(9)), std::max(Index(0), Index(9)), true);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(std::vector<Seen>(seen.begin(), seen.begin() + 3), (std::vector<Seen>{{"item0", 0, Index(0)}, {"item1", 1, Index(1)}, {"item2", 2, Index(2)}}));
    EXPECT_EQ(std::vector<Seen>(seen.end() - 3, seen.end()), (std::vector<Seen>{{"item0", 0, Index(0)}, {"item1", 1, Index(1)}, {"item2", 2, Index(2)}}));
    seen.clear();
    list->WrapContent();
    EXPECT_TRUE(seen.empty());
}

TEST_P(WrapContentTest, ScrollingMovesTheFirstItemToTheFarEndWithItsNewIndex) {
    Build(6, 49);
    list->SortBasedOnScrollMovement();
    seen.clear();
    Scroll(250);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, Index(6)}}));
    EXPECT_FLOAT_EQ(AlongOf("item0"), 600);
    EXPECT_FLOAT_EQ(AlongOf("item1"), 100);
}

TEST_P(WrapContentTest, AtTheEndOfTheRangeItemsStayAndTheViewRestrictsWithinItsPanel) {
    Build(6, 7);
    list->SortBasedOnScrollMovement();
    Scroll(250);
    seen.clear();
    Scroll(200);
    EXPECT_EQ(seen, (std::vector<Seen>{{"item1", 1, Index(7)}}));
    EXPECT_FLOAT_EQ(AlongOf("item2"), 200);  // line 8 is past the end
    EXPECT_TRUE(view->restrictWithinPanel);
}

TEST_P(WrapContentTest, AnUnboundedListWrapsForEver) {
    Build(6, 0, 0);
    list->SortBasedOnScrollMovement();
    for (int step = 0; step < 20; ++step) Scroll(50);
    EXPECT_EQ(Indices(), (std::set<int>{Index(9), Index(10), Index(11), Index(12), Index(13), Index(14)}));
}

// Eight lines of 100 and a 400 view: the band reaches 100 beyond it on each side.
TEST_P(WrapContentTest, ItemsOutsideTheVisibleBandAreCulledUnlessTheyArePressed) {
    Build(8, 49);
    list->SortBasedOnScrollMovement();
    list->WrapContent();
    for (const char* hidden : {"item5", "item6", "item7"}) EXPECT_FALSE(Item(hidden)->activeSelf()) << hidden;
    EXPECT_TRUE(Item("item4")->activeSelf());
    const Vector3 first = Item("item0")->transform()->position() + At(40);
    touches.Down(Screen({first.x, first.y}));
    ASSERT_TRUE(engine::WidgetCamera::IsPressed(Item("item0")));
    Scroll(200);
    EXPECT_TRUE(Item("item0")->activeSelf());
    touches.Up(Screen({first.x, first.y}));
    list->WrapContent();
    EXPECT_FALSE(Item("item0")->activeSelf());
    EXPECT_TRUE(Item("item6")->activeSelf());
}

// Twenty lines, six in view: most of the pool is culled, yet the range's first line stays.
TEST_P(WrapContentTest, TheEndsOfTheRangeStayActiveWhenMostOfALongPoolIsCulled) {
    Build(20, 49);
    list->SortBasedOnScrollMovement();
    Scroll(500);
    EXPECT_TRUE(Item("item0")->activeSelf());
    EXPECT_FALSE(Item("item1")->activeSelf());
    EXPECT_TRUE(Item("item4")->activeSelf());
    EXPECT_FALSE(Item("item10")->activeSelf());
}

TEST_P(WrapContentTest, SortingByNameLaysThePoolOutInNameOrder) {
    Build(0, 49);
    for (const char* name : {"row_b", "row_c", "row_a"}) Touchable(name, 100, 100, {}, list->gameObject());
    list->SortAlphabetically();
    EXPECT_EQ(seen, (std::vector<Seen>{{"row_a", 0, Index(0)}, {"row_b", 1, Index(1)}, {"row_c", 2, Index(2)}}));
    EXPECT_FLOAT_EQ(AlongOf("row_c"), 200);
}

TEST_P(WrapContentTest, InactiveChildrenSitOutOfThePoolWhenAsked) {
    Build(4, 49);
    Item("item1")->SetActive(false);
    list->hideInactive = true;
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(list->children().size(), 3u);
    EXPECT_FLOAT_EQ(AlongOf("item2"), 100);
    list->hideInactive = false;
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(list->children().size(), 4u);
}

// An item size of 0 stacks the pool on line 0 and never wraps it.
TEST_P(WrapContentTest, AnItemSizeOfZeroNeverDivides) {
    Build(3, 49);
    list->itemSize = 0;
    list->SortBasedOnScrollMovement();
    EXPECT_EQ(seen, (std::vector<Seen>{{"item0", 0, 0}, {"item1", 1, 0}, {"item2", 2, 0}}));
    seen.clear();
    Scroll(1000);
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(AlongOf("item2"), 0);
}

TEST_P(WrapContentTest, APoolThatFitsTheViewIsNeverCulled) {
    Build(6, 49);
    list->SortBasedOnScrollMovement();
    for (int step = 0; step < 8; ++step) {
        Scroll(60);
        for (const auto& child : list->children()) EXPECT_TRUE(child->gameObject()->activeSelf()) << child->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, WrapContentTest,
                         ::testing::Values(Orientation{"Horizontal", engine::ScrollView::Movement::Horizontal, 1},
                                           Orientation{"Vertical", engine::ScrollView::Movement::Vertical, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class WrapContentSetup : public testsupport::WidgetTest {
protected:
    // A vertical scroll view whose panel has a script's clip-move callback, a started list under
    // it and one item, sorted; `wraps` counts the list's item reports from here on.
    void StartListOnAPanel() {
        engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
        auto* clip = scroll->AddComponent<engine::Panel>();
        view = scroll->AddComponent<engine::ScrollView>();
        view->movement = engine::ScrollView::Movement::Vertical;
        clip->onClipMove = [this](engine::Panel*) { ++scriptMoves; };
        list = engine::GameObject::Create("list", scroll->transform())->AddComponent<engine::WidgetWrapContent>();
        Frames(1);
        list->onInitializeItem = [this](engine::GameObject*, int, int) { ++wraps; };
        item = Touchable("item", 100, 100, {}, list->gameObject())->transform();
        list->SortBasedOnScrollMovement();
        wraps = 0;
    }
    engine::ScrollView* view = nullptr;
    engine::WidgetWrapContent* list = nullptr;
    engine::Transform* item = nullptr;
    int scriptMoves = 0;
    int wraps = 0;
};

TEST_F(WrapContentSetup, WithoutAScrollViewOrWithAFreeOneSortingDoesNothing) {
    engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
    auto* list = engine::GameObject::Create("list", scroll->transform())->AddComponent<engine::WidgetWrapContent>();
    Touchable("item", 100, 100, {30, 40}, list->gameObject());
    list->SortBasedOnScrollMovement();
    EXPECT_TRUE(list->children().empty());
    scroll->AddComponent<engine::ScrollView>()->movement = engine::ScrollView::Movement::Unrestricted;
    scroll->AddComponent<engine::Panel>();
    list->SortBasedOnScrollMovement();
    EXPECT_TRUE(list->children().empty());
    EXPECT_FLOAT_EQ(list->transform()->Find("item")->localPosition().x, 30);
}

// The panel's clip-move callback keeps what was there; a destroyed list falls silent.
TEST_F(WrapContentSetup, TheListJoinsThePanelsClipMoveCallback) {
    StartListOnAPanel();
    view->MoveRelative({0, 1000, 0});
    EXPECT_EQ(scriptMoves, 1);
    EXPECT_EQ(wraps, 1);
    engine::Object::Destroy(list->gameObject());
    view->MoveRelative({0, 1000, 0});
    EXPECT_EQ(scriptMoves, 2);
    EXPECT_EQ(wraps, 1);
}

// Only the list goes, its items stay where they are: the panel's next moves reach the script's
// callback, not the list, in the same frame as much as after it.
TEST_F(WrapContentSetup, ADestroyedListFallsSilentAtOnceWhileItsItemsStay) {
    StartListOnAPanel();
    view->MoveRelative({0, 1000, 0});
    ASSERT_EQ(wraps, 1);
    const engine::Vector3 kept = item->localPosition();
    engine::Object::Destroy(list);
    view->MoveRelative({0, 1000, 0});
    EXPECT_EQ(item->localPosition(), kept);
    Frames(1);
    view->MoveRelative({0, 1000, 0});
    EXPECT_EQ(item->localPosition(), kept);
    EXPECT_EQ(scriptMoves, 3);
}

}  // namespace
