/*
 * Lets scripts drive the recycling lists, the layout component and the canvas list pieces, and
 * compares the notes they leave with the calls expected. Each test builds its objects in C++, runs
 * a frame before the script, and then checks both the notes and the resulting positions. The order
 * of the notes matters, because it shows whether a callback ran during the script's own call or in
 * a later frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "tests/ui/lua/UIScriptHost.h"
#include "ui/layout/UILayout.h"
#include "ui/lists/FlexibleWrapContent.h"

namespace {

using Strings = std::vector<std::string>;

// The UI script host over a widget-kit scroll view: a 300 x 400 clipping
// panel "scroll" moving vertically, holding "list" 150 above the view's centre.
class ListScript : public uitest::UIScriptHostTest {
protected:
    // The list starts at y = 150 in a view that reaches up to 200, so a 100-high item centred on
    // the list's origin touches the top edge.
    void SetUp() override {
        UIScriptHostTest::SetUp();
        engine::GameObject* scroll = engine::GameObject::Create("scroll");
        auto* clip = scroll->AddComponent<engine::Panel>();
        clip->clipping = engine::Panel::Clipping::SoftClip;
        clip->baseClipRegion = {0, 0, 300, 400};
        scroll->AddComponent<engine::ScrollView>()->movement = engine::ScrollView::Movement::Vertical;
        list = engine::GameObject::Create("list", scroll->transform());
        list->transform()->setLocalPosition({0, 150, 0});
    }
    // The names restart at item0 for each parent, and the notes use them to tell which pooled
    // child was filled.
    void Items(engine::GameObject* parent, int count, int width, int height) {
        for (int i = 0; i < count; ++i) {
            auto* widget = engine::GameObject::Create("item" + std::to_string(i), parent->transform())->AddComponent<engine::Widget>();
            widget->width = width;
            widget->height = height;
        }
    }

    engine::GameObject* list = nullptr;
};

TEST_F(ListScript, AScriptFillsARecyclingListAndScrollsIt) {
    // Five items of 100 make a pool 500 long for the twenty rows the script supplies.
    list->AddComponent<FlexibleWrapContent>();
    Items(list, 5, 100, 100);
    Frames(1);
    // Indices run downwards from -1, so the script negates them to index its table, and item0 at
    // -1 reads "row 1". The table given as the second argument of OnInitializeItem arrives as the
    // callback's self.
    ASSERT_TRUE(Run(R"lua(
        local data = {}
        for i = 1, 20 do data[i] = "row " .. i end
        local list = GameObject.Find("list"):GetComponent("FlexibleWrapContent")
        list.minIndex, list.maxIndex = -20, -1
        list.onInitializeItem = FlexibleWrapContent.OnInitializeItem(function(self, item, wrap, real)
            Notes.Add(item.name .. " " .. wrap .. " " .. self[-real])
        end, data)
        list.onScroll = function() Notes.Add("scrolled") end
        list:SortBasedOnScrollMovement(true)
        local view = GameObject.Find("scroll"):GetComponent("ScrollView")
        view:MoveRelative({x = 0, y = 200, z = 0})
    )lua"));
    // Moving up by 200 puts the view's centre 350 below the list's origin. Item0, at the origin,
    // is more than half the pool (250) away and takes index -6, which reads "row 6". Item1 is
    // exactly 250 away and stays. The scroll callback comes after the refill.
    EXPECT_EQ(hosttest::notes(), (Strings{"item0 0 row 1", "item1 1 row 2", "item2 2 row 3", "item3 3 row 4", "item4 4 row 5",
                                          "item0 0 row 6", "scrolled"}));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(ListScript, AScriptJumpsTheListThroughThePanelHelpers) {
    list->AddComponent<FlexibleWrapContent>();
    Items(list, 5, 100, 100);
    Frames(1);
    // The panel moves up by 1500 and its clip offset down by the same amount, so the visible
    // window stays in place while the content under it changes. The offsets read back the same
    // through the method and through the UIPanelExt helper.
    ASSERT_TRUE(Run(R"lua(
        local list = GameObject.Find("list"):GetComponent("FlexibleWrapContent")
        list.minIndex, list.maxIndex = -20, -1
        list.onInitializeJumpItem = function(item, index, real, jump) Notes.Add(item.name .. " " .. real .. " " .. jump) end
        list:SortBasedOnScrollMovement(false)
        local panel = GameObject.Find("scroll"):GetComponent("Panel")
        list.isJump = true
        panel:SetLocalPosition(0, 1500, 0)
        panel:SetClipOffset(0, -1500)
        Notes.Add(panel:GetClipOffsetX() .. " " .. UIPanelExt.GetClipOffsetY(panel))
        list:JumpWrapContent(18, -1700)
        Notes.Add(tostring(list.isJump))
    )lua"));
    // The jump gives index -18 to item4, and the items before it take -19 and -20. That is the
    // bottom of the range, so the other two go to the near side as -17 and -16. The jump also
    // clears the isJump flag.
    EXPECT_EQ(hosttest::notes(), (Strings{"0 -1500", "item4 -18 18", "item3 -19 18", "item2 -20 18", "item1 -17 18", "item0 -16 18", "false"}));
    // Index -1 sits at 0 and rows are 100 apart, so -18 lies 17 rows down.
    EXPECT_FLOAT_EQ(list->transform()->Find("item4")->localPosition().y, -1700);
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(ListScript, AScriptLaysOutAColumnOncePerFrameHoweverOftenItAsks) {
    list->AddComponent<UILayout>();
    Items(list, 3, 40, 20);
    Frames(1);
    // Three requests within one script call collapse into one layout pass. Reading repositionNow
    // back yields nil, as a script can set the request but not query it.
    ASSERT_TRUE(Run(R"lua(
        local layout = GameObject.Find("list"):GetComponent("UILayout")
        layout.direction = UILayout.Direction.VerticalLayout
        layout.verticalAlign = UILayout.VerticalAlign.DoNotModify
        layout.gap = {x = 0, y = 5}
        layout.onReposition = function() Notes.Add("repositioned " .. #layout:GetChildList()) end
        for i = 1, 3 do layout.repositionNow = true end
        Notes.Add(tostring(layout.repositionNow))
    )lua"));
    // The layout happens in these frames, not in the assignment, which is why "nil" comes before
    // the reposition note.
    Frames(2);
    EXPECT_EQ(hosttest::notes(), (Strings{"nil", "repositioned 3"}));
    // The first 20-high item is centred at -10, and each following one is its height plus the gap,
    // 20 + 5 = 25, further down.
    EXPECT_FLOAT_EQ(list->transform()->Find("item2")->localPosition().y, -10 - 25 - 25);
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace

#include "engine/canvas/Canvas.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/scene/RectTransform.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupPro.h"
#include "ui/lists/ScrollSnapToItem.h"
#include "ui/lists/UGUIWrapContent.h"

namespace {

// The canvas kit's pieces as scripts set them: a flexible list's sizes, a snap's steps and a
// row's gaps.
TEST_F(ListScript, ScriptsDriveTheCanvasListSnapAndGapsPerChild) {
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    engine::GameObject* view = engine::GameObject::CreateUI("view", canvas->transform());
    dynamic_cast<engine::RectTransform*>(view->transform())->setSizeDelta({400, 300});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // With vertical movement off, the snap works along x, where advancing makes the position
    // negative.
    scroll->vertical = false;
    engine::GameObject* content = engine::GameObject::CreateUI("content", view->transform());
    scroll->content = dynamic_cast<engine::RectTransform*>(content->transform());
    // Content of 600 in a view of 400 leaves 200 to travel.
    scroll->content->setSizeDelta({600, 300});
    content->AddComponent<UGUIWrapContent>();
    view->AddComponent<ScrollSnapToItem>();
    engine::GameObject* row = engine::GameObject::CreateUI("row", canvas->transform());
    row->AddComponent<HorizontalLayoutGroupPro>();
    for (int i = 0; i < 3; ++i) {
        // Fixed preferred widths let the row's total be worked out from the gaps alone.
        auto* element = engine::GameObject::CreateUI("cell", row->transform())->AddComponent<engine::LayoutElement>();
        element->preferredWidthValue = 50;
    }
    Frames(1);
    // The sizes list is indexed from 1 in the script, so entry 2 is the 200. Three steps of 50
    // reach -150, short of the end at -200. Setting isInPlace calls the bound function at once, so
    // its note lands before the group's.
    ASSERT_TRUE(Run(R"lua(
        local list = GameObject.Find("content"):GetComponent("UGUIWrapContent")
        list.flexible = true
        list.itemSizes = {100, 200, 50}
        list.maxIndex = 2
        Notes.Add(#list.itemSizes .. " " .. list.itemSizes[2])
        local snap = GameObject.Find("view"):GetComponent("ScrollSnapToItem")
        snap:BindInPlaceCallback(function() Notes.Add("in place") end)
        snap.itemSize = 50
        snap:OnEndDrag()
        for i = 1, 3 do snap:Next() end
        Notes.Add(snap.targetPos.x .. " " .. tostring(snap:IsEnd()))
        snap.isInPlace = true
        local group = GameObject.Find("row"):GetComponent("HorizontalLayoutGroupPro")
        group.childForceExpandWidth = false
        group.spacingList = {20}
        group.spacing = 5
        Notes.Add(group.spacingList[1] .. " " .. tostring(group.childForceExpandWidth))
    )lua"));
    Frames(1);
    EXPECT_EQ(hosttest::notes(), (Strings{"3 200", "-150 false", "in place", "20 false"}));
    // Three cells of 50 make 150. The first gap takes its 20 from the list, and the second has no
    // entry there and falls back to the spacing of 5.
    EXPECT_FLOAT_EQ(row->GetComponent<HorizontalLayoutGroupPro>()->preferredWidth(), 175);
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace

#include "ui/lists/MultiRowWrapContent.h"

namespace {

TEST_F(ListScript, AScriptFillsAMultiRowListAndAsksForItsItemsAgain) {
    list->AddComponent<MultiRowWrapContent>();
    // Seven items at three to a row fill two rows; the seventh cannot complete a third and is
    // switched off.
    Items(list, 7, 90, 90);
    Frames(1);
    // The callback captures the variable seen and not the table it first held, so after the script
    // assigns a new table the second round is collected there. UpdateCurrentItems fills the six
    // pooled items again without any scrolling.
    ASSERT_TRUE(Run(R"lua(
        local list = GameObject.Find("list"):GetComponent("MultiRowWrapContent")
        list.rowNum, list.rowWidth = 3, 100
        list.minIndex, list.maxIndex = -20, 0
        local seen = {}
        list.onInitializeItem = MultiRowWrapContent.OnInitializeItem(function(item, wrap, real) seen[#seen + 1] = real end)
        list:Reposition()
        list:SortBasedOnScrollMovement()
        Notes.Add(table.concat(seen, " "))
        seen = {}
        list:UpdateCurrentItems()
        Notes.Add(#seen .. " " .. list.transform.localPosition.x)
    )lua"));
    // The x of -100 is where the first of three 100-wide columns sits when the row is centred on
    // 0.
    EXPECT_EQ(hosttest::notes(), (Strings{"0 1 2 3 4 5", "6 -100"}));
    EXPECT_FALSE(list->transform()->Find("item6")->gameObject()->activeSelf());
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace
