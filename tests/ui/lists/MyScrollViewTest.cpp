/*
 * Drives a clamped scroll view through a relative move and through a press and drag, and checks
 * the resulting position. The limits set in the fixture bound the view's own position, while the
 * panel on the same object must carry the negated position as its clip offset, so the visible
 * window stays put as the content slides.
 */
#include <gtest/gtest.h>

#include "tests/support/WidgetFixture.h"
#include "ui/lists/MyScrollView.h"

namespace {

class MyScrollViewTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::GameObject* scroll = engine::GameObject::Create("scroll", root->transform());
        clip = scroll->AddComponent<engine::Panel>();
        view = scroll->AddComponent<MyScrollView>();
        view->movement = engine::ScrollView::Movement::Unrestricted;
        view->minXY_ = {-100, -50};
        view->maxXY_ = {100, 50};
    }
    engine::Vector3 Position() const { return view->transform()->localPosition(); }

    engine::Panel* clip = nullptr;
    MyScrollView* view = nullptr;
};

TEST_F(MyScrollViewTest, MovesStopAtTheLimitsAndTheClipOffsetFollows) {
    // The z of 9 is dropped, and x and y lie inside the limits, so they apply in full.
    view->MoveRelative({40, -30, 9});
    EXPECT_EQ(Position(), (engine::Vector3{40, -30, 0}));
    EXPECT_EQ(clip->clipOffset(), (engine::Vector2{-40, 30}));
    const int updates = view->scrollbarUpdates();
    // From (40, -30) this would reach (540, -530).
    view->MoveRelative({500, -500, 0});
    EXPECT_EQ(Position(), (engine::Vector3{100, -50, 0}));
    EXPECT_EQ(clip->clipOffset(), (engine::Vector2{-100, 50}));
    EXPECT_EQ(view->scrollbarUpdates(), updates + 1);
}

// The kit's own moves (drags, springs) go through the clamp too.
TEST_F(MyScrollViewTest, DragsAreClampedAsWell) {
    view->Press(true);
    view->Drag({300, 0});
    EXPECT_FLOAT_EQ(Position().x, 100);
    EXPECT_FLOAT_EQ(clip->clipOffset().x, -100);
}

}  // namespace
