/*
 * Checks that a scroll rect's content comes to rest on whole items, for both orientations. Each
 * test builds a view, then writes a drag release or calls a step, and reads the target the snap
 * has chosen; the frames that follow carry the content there and fire the callbacks. Positions are
 * handled as one distance along the scroll, so the same numbers serve x and y. Build must run
 * first in the parameterised tests, because it creates the objects they use.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/canvas/ScrollRect.h"
#include "tests/support/CanvasFixture.h"
#include "ui/lists/ScrollSnapToItem.h"

namespace {

// A 400-long view over 1000 of content: the content travels 600, in steps of 100.
class SnapTest : public testsupport::CanvasTest, public ::testing::WithParamInterface<bool> {
protected:
    // Called by each test rather than from SetUp, so that a test can prepare the event system
    // before the view exists. The final frame runs before the test touches the snap.
    void Build() {
        const bool h = Horizontal();
        engine::GameObject* viewObject = Target("view", h ? engine::Vector2{400, 300} : engine::Vector2{300, 400})->gameObject();
        scroll = viewObject->AddComponent<engine::ScrollRect>();
        scroll->horizontal = h;
        scroll->vertical = !h;
        content = dynamic_cast<engine::RectTransform*>(Element("content", h ? engine::Vector2{1000, 300} : engine::Vector2{300, 1000}, {}, viewObject)->transform());
        scroll->content = content;
        snap = viewObject->AddComponent<ScrollSnapToItem>();
        snap->itemSize = 100;
        // The callbacks capture this and count into the fixture, so a test can reset the counters
        // and then measure one glide.
        snap->BindInPlaceCallback([this] { ++inPlace; });
        snap->BindMoveCallback([this] { ++moves; });
        Frames(1);
    }
    bool Horizontal() const { return GetParam(); }
    // Positions along the scroll: the content moves left (x < 0) or up (y > 0) as it advances.
    engine::Vector2 At(float along) const { return Horizontal() ? engine::Vector2{-along, 0} : engine::Vector2{0, along}; }
    float Along(engine::Vector2 p) const { return Horizontal() ? -p.x : p.y; }
    // Writes the content's position between the two drag calls, so EndDrag picks its target from
    // where the content was let go.
    void ReleaseAt(float along) {
        snap->BeginDrag();
        content->setAnchoredPosition(At(along));
        snap->EndDrag();
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollSnapToItem* snap = nullptr;
    int inPlace = 0;
    int moves = 0;
};

TEST_P(SnapTest, ReleasingGlidesToTheNearestWholeItem) {
    Build();
    EXPECT_FALSE(scroll->inertia);
    // With steps of 100, 160 rounds up to 200 and 140 down to 100, while the halfway 150 goes up.
    // 700 and -30 lie outside the travel of 0 to 600 and are held to its ends.
    for (const auto& [released, target] : {std::pair{160.0f, 200.0f}, {140.0f, 100.0f}, {150.0f, 200.0f}, {700.0f, 600.0f}, {-30.0f, 0.0f}}) {
        ReleaseAt(released);
        EXPECT_FLOAT_EQ(Along(snap->targetPos), target) << "released at " << released;
        EXPECT_FALSE(snap->isInPlace());
    }
    // The releases above may have fired callbacks of their own, so the counts start afresh for
    // this glide.
    inPlace = moves = 0;
    ReleaseAt(160);
    Frames(30);
    EXPECT_NEAR(Along(content->anchoredPosition()), 200, 0.01f);
    EXPECT_TRUE(snap->isInPlace());
    EXPECT_EQ(inPlace, 1);
    EXPECT_GT(moves, 1);
    // Once in place the snap stops reporting moves, so five idle frames must leave this count
    // unchanged.
    const int movesInPlace = moves;
    Frames(5);
    EXPECT_EQ(moves, movesInPlace);
}

TEST_P(SnapTest, StepsStopAtBothEndsAndWaitForTheDrag) {
    Build();
    EXPECT_TRUE(snap->IsBegin());
    snap->Prev();
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 0);
    // Five steps reach 500, one short of the end. The next gives 600, and the one after that has
    // no room left and stays at 600.
    for (int i = 0; i < 5; ++i) snap->Next();
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 500);
    EXPECT_FALSE(snap->IsEnd());
    snap->Next();
    snap->Next();
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 600);
    EXPECT_TRUE(snap->IsEnd());
    EXPECT_FALSE(snap->IsBegin());
    // While a drag is in progress a step is ignored, so the target stays at 600 instead of
    // dropping to 500.
    snap->BeginDrag();
    snap->Prev();
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 600);
    snap->EndDrag();
}

// Content shorter than the view has nowhere to travel: every target is the start.
TEST_P(SnapTest, ContentShorterThanTheViewStaysAtTheStart) {
    Build();
    // The travel would be 250 - 400 = -150, so the start and the end coincide and the snap reports
    // being at both.
    content->setSizeDelta(Horizontal() ? engine::Vector2{250, 300} : engine::Vector2{300, 250});
    snap->Next();
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 0);
    ReleaseAt(160);
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 0);
    EXPECT_TRUE(snap->IsBegin());
    EXPECT_TRUE(snap->IsEnd());
}

TEST_P(SnapTest, AStepOfZeroSnapsToTheStart) {
    Build();
    // A step of 0 has no nearest multiple to find, so the release at 160 falls back to the start
    // and Next has nowhere to go.
    snap->itemSize = 0;
    ReleaseAt(160);
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 0);
    snap->Next();
    EXPECT_FLOAT_EQ(Along(snap->targetPos), 0);
}

INSTANTIATE_TEST_SUITE_P(Orientations, SnapTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Horizontal" : "Vertical"); });

class SnapDragTest : public SnapTest {};

// The kit's drag events reach the snap on the scroll rect's object.
TEST_P(SnapDragTest, ADragThroughTheEventSystemSnapsOnRelease) {
    // Needed before Build here, since this test sends touches through the event system instead of
    // calling the drag methods itself.
    WithEvents();
    Build();
    touches.Down(Screen({100, 0}));
    touches.Move(Screen({80, 0}));
    EXPECT_TRUE(snap->isScrolling);
    // The finger ends 170 left of the press at 100, and the nearest whole item is the second, at x
    // = -200.
    touches.Move(Screen({-70, 0}));
    touches.Up(Screen({-70, 0}));
    EXPECT_FALSE(snap->isScrolling);
    EXPECT_FLOAT_EQ(snap->targetPos.x, -200);
}

INSTANTIATE_TEST_SUITE_P(Horizontal, SnapDragTest, ::testing::Values(true), [](const auto&) { return std::string("Horizontal"); });

using SnapInPlace = testsupport::WorldTest;

TEST_F(SnapInPlace, WritingTrueTellsTheInPlaceCallback) {
    auto* snap = engine::GameObject::Create("snap")->AddComponent<ScrollSnapToItem>();
    int told = 0;
    snap->BindInPlaceCallback([&told] { ++told; });
    // Writing false leaves the count alone; the single call comes from writing true.
    snap->setIsInPlace(false);
    snap->setIsInPlace(true);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(snap->isInPlace());
}

TEST_F(SnapInPlace, TheCallbacksGoWithTheComponent) {
    auto* snap = engine::GameObject::Create("snap")->AddComponent<ScrollSnapToItem>();
    snap->BindInPlaceCallback([] {});
    snap->BindMoveCallback([] {});
    // Destroying the object empties both callbacks, which also lets go of whatever they captured.
    engine::Object::Destroy(snap->gameObject());
    EXPECT_FALSE(snap->InPlaceCallback);
    EXPECT_FALSE(snap->MoveCallback);
}

}  // namespace
