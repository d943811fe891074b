/*
 * Sets input by hand and steps frames to see what lasts. Down and up edges and the scroll delta
 * vanish after one frame, while held buttons and touches stay. Input is static state, so the
 * fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Input;

class InputEdges : public testsupport::WorldTest {
protected:
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputEdges, MouseButtonDownAndUpLastOneFrame) {
    Input::SetMouseButton(0, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // Ending the frame clears the edge but keeps the button held.
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SetMouseButton(0, true);  // still held: no new edge
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::SetMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A button that was never set reads as up.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputEdges, NamedButtonsAndScrollFollowTheFrame) {
    Input::SetButton("Submit", true);
    Input::SetMouseScrollDelta({0, 3});
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_EQ(Input::mouseScrollDelta(), (engine::Vector2{0, 0}));
}

TEST_F(InputEdges, TouchesStayInTheirOrderUntilReplaced) {
    // The finger ids run downwards, so sorting by id would swap the two and fail the test.
    Input::SetTouches({{4, {1, 1}, engine::TouchPhase::Began}, {2, {2, 2}, engine::TouchPhase::Began}});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
}

}  // namespace
