/*
 * These tests check a route curve and the component that moves things along it. The first two call
 * the static curve functions directly: GenteratePathCurve adds one phantom point at each end, and
 * Interp reads the result for a parameter from 0 to 1. The others build a scene with Path, set the
 * public fields before the first frame, then step the world with Frames and read back footprints
 * or the boat. The fields must be set first because the component starts in the first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/paths/PathEditor.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class Route : public testsupport::WorldTest {
protected:
    // A path object with one route point per position, in order; `sea` marks the sea legs.
    PathEditor* Path(const std::vector<Vector3>& points, const std::vector<bool>& sea = {}) {
        GameObject* root = GameObject::Create("path");
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* dot = GameObject::Create("p" + std::to_string(i), root->transform());
            dot->transform()->setPosition(points[i]);
            // Points beyond the end of `sea` are not sea, so the default empty list gives an
            // all-land route.
            dot->AddComponent<DotType>()->isSeaArea = i < sea.size() && sea[i];
        }
        // The component goes on last, when all its dots are already children of the root.
        return root->AddComponent<PathEditor>();
    }
};

// Each phantom mirrors the second point through the end point: 0 - (4 - 0) = -4 in front, and (8,
// 5) + (4, 2) = (12, 7) in x and z at the back. Four points make three legs, so point i lies at i
// / 3.
TEST_F(Route, TheCurvePassesThroughEveryRoutePoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {8, 0, 5}};
    const auto pts = PathEditor::GenteratePathCurve(points);
    ASSERT_EQ(pts.size(), 6u);
    ExpectNear(pts.front(), {-4, 0, 0});  // the phantoms extend the ends
    ExpectNear(pts.back(), {12, 0, 7});
    for (size_t i = 0; i < points.size(); ++i) ExpectNear(PathEditor::Interp(pts, static_cast<float>(i) / 3), points[i]);
}

// First and last point coincide, which marks the route as closed. The first leg runs along +x and
// the last along -z, so a curve that just followed its own legs would meet itself at a right
// angle.
TEST_F(Route, AClosedRouteHasNoKinkAtItsSeam) {
    const std::vector<Vector3> loop{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}};
    const auto pts = PathEditor::GenteratePathCurve(loop);
    ExpectNear(pts.front(), {0, 0, 4});  // the neighbours across the seam
    ExpectNear(pts.back(), {4, 0, 0});
    const float h = 1e-4f;
    const Vector3 leaving = PathEditor::Interp(pts, h) - PathEditor::Interp(pts, 0);
    const Vector3 arriving = PathEditor::Interp(pts, 1) - PathEditor::Interp(pts, 1 - h);
    // Only the directions are compared, as the lengths of the two short steps don't matter. The
    // tolerance is wider because differences this small lose digits in float.
    ExpectNear(leaving.normalized(), arriving.normalized(), 1e-2f);
}

TEST_F(Route, FootprintsCycleAndFadeByAShareEachStep) {
    PathEditor* path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    GameObject* print = GameObject::Create("print");
    print->AddComponent<engine::SpriteWidget>();  // footprints are sprites
    path->footprint = print;
    path->footprintCount = 3;
    path->stepLength = 1;
    path->waitForFrame = 0;
    // Long enough that the route is still under way in the few frames this test runs.
    path->time = 100;
    Frames(1);  // starts, lays print 0
    ASSERT_EQ(path->footprints.size(), 3u);
    for (const auto& made : path->footprints) ASSERT_NE(made->GetComponent<engine::Widget>(), nullptr);
    auto alpha = [&](size_t i) { return path->footprints[i]->GetComponent<engine::Widget>()->alpha(); };
    EXPECT_FLOAT_EQ(alpha(0), 1);
    Frames(1);  // print 1 laid, print 0 fades by a third
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_NEAR(alpha(0), 2.0f / 3, 1e-5f);
    Frames(2);  // prints 2 and then 0 again: the oldest is reused when it has faded to a third
    // Four prints were laid in the slots 0, 1, 2, 0, so currIndex, the slot for the next one, is
    // 1. Print 1 has faded twice since it was laid: 1 - 2/3 = 1/3.
    EXPECT_EQ(path->currIndex, 1);
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_NEAR(alpha(1), 1.0f / 3, 1e-5f);
    EXPECT_GT(path->footprints[0]->transform()->position().x, 0);
}

// A print is laid every stepLength frames; a length below 1 counts as 1 instead of dividing by it.
TEST_F(Route, AStepLengthBelowOneLaysAPrintEveryFrame) {
    struct Case {
        int stepLength;
        int indexAfterThreeFrames;
    };
    // With length 2, prints fall on frames 1 and 3, which leaves the index at 2. With length 1,
    // three prints fill the three slots and the index wraps to 0; 0 and -3 must match that.
    for (const Case k : {Case{2, 2}, Case{1, 0}, Case{0, 0}, Case{-3, 0}}) {
        PathEditor* path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        GameObject* print = GameObject::Create("print");
        print->AddComponent<engine::SpriteWidget>();
        path->footprint = print;
        path->footprintCount = 3;
        path->stepLength = k.stepLength;
        path->waitForFrame = 0;
        path->time = 100;
        Frames(3);
        EXPECT_EQ(path->currIndex, k.indexAfterThreeFrames) << "step length " << k.stepLength;
        // Otherwise this path would keep running during the frames of the next case.
        engine::Object::Destroy(path->gameObject());
    }
}

TEST_F(Route, TheBoatSailsTheSeaLegsAndNothingMovesAfterTheTime) {
    PathEditor* path = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {true, true, true});
    GameObject* boat = GameObject::Create("boat");
    path->boat = boat;
    path->time = 0.2f;
    Frames(10);  // the wait
    EXPECT_EQ(boat->transform()->position(), (Vector3{}));
    EXPECT_EQ(boat->transform()->parent(), path->transform());
    Frames(5);
    const Vector3 at = boat->transform()->position();
    EXPECT_GT(at.x, 0);
    // The route is straight along x, so the direction of travel is (1, 0, 0) wherever the boat is.
    ExpectNear(boat->transform()->up(), {1, 0, 0}, 1e-3f);  // its up axis along the way
    Frames(20);
    const Vector3 end = boat->transform()->position();
    Frames(5);
    EXPECT_EQ(boat->transform()->position(), end);
}

TEST_F(Route, FewerThanThreePointsDoNotMove) {
    // Both points are sea points and the wait is 0, so the short route is the one reason left for
    // the boat to stay put.
    PathEditor* path = Path({{0, 0, 0}, {10, 0, 0}}, {true, true});
    GameObject* boat = GameObject::Create("boat");
    path->boat = boat;
    path->waitForFrame = 0;
    Frames(5);
    EXPECT_EQ(boat->transform()->position(), (Vector3{}));
}

}  // namespace
