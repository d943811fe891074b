/*
 * Steps three loading-screen animations frame by frame and compares positions and angles with
 * values worked out by hand. Each test builds bare UI objects, wires them into the component's
 * public fields and advances time with Frames. The first animation is fed by a simulated
 * accelerometer, the other two by elapsed time alone.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"
#include "ui/screens/LoadingAnimation.h"
#include "ui/screens/LoadingCircle.h"
#include "ui/screens/LoadingFlash.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class LoadingAnimations : public testsupport::WorldTest {
protected:
    // The simulated acceleration is static input state, so it is cleared when a test ends and the
    // next one starts without tilt.
    ~LoadingAnimations() override { engine::Input::Reset(); }
    static GameObject* Make(const char* name, GameObject* parent = nullptr) {
        return GameObject::CreateUI(name, parent ? parent->transform() : nullptr);
    }
};

TEST_F(LoadingAnimations, TiltDrawsTheBackgroundTheFigureAndThePendantsTowardTheirOffsets) {
    auto* parallax = Make("loading")->AddComponent<LoadingAnimation>();
    GameObject* back = Make("back");
    GameObject* man = Make("man");
    GameObject* pendant = Make("lantern");
    back->transform()->setLocalPosition({0, 7, 1});
    pendant->transform()->setLocalPosition({10, 0, 0});
    parallax->BackGround = back;
    parallax->LoadingMan = man;
    parallax->AddPendant(pendant);
    // A null pendant is ignored, which is why the list still has one entry.
    parallax->AddPendant(nullptr);
    ASSERT_EQ(parallax->Pendants.size(), 1u);

    engine::Input::SetAcceleration({0, 0, 0});
    Frames(1);
    EXPECT_EQ(back->transform()->localPosition().x, 0) << "no tilt, no move";

    // With the tilt limited to 0.2 the background's target is 51.2 and the figure's is 25.6. A
    // frame covers a tenth of the remaining way, so the first moves are 5.12 and 2.56. The pendant
    // adds the background's 5.12 to its own starting x of 10, and y and z stay as they were.
    engine::Input::SetAcceleration({0.5f, 0, 0});  // held at 0.2
    Frames(1);
    EXPECT_NEAR(back->transform()->localPosition().x, 5.12f, 1e-4f);
    EXPECT_EQ(back->transform()->localPosition().y, 7);
    EXPECT_EQ(back->transform()->localPosition().z, 1);
    EXPECT_NEAR(man->transform()->localPosition().x, 2.56f, 1e-4f);
    EXPECT_NEAR(pendant->transform()->localPosition().x, 15.12f, 1e-4f) << "with the background";
    EXPECT_NEAR(parallax->_finalBackPosition.x, 51.2f, 1e-4f);
    EXPECT_NEAR(parallax->_finalManPosition.x, 25.6f, 1e-4f);
    Frames(1);
    // The second step is a tenth of what is left, (51.2 - 5.12) / 10, so the movement slows as it
    // nears the target.
    EXPECT_NEAR(back->transform()->localPosition().x, 5.12f + (51.2f - 5.12f) / 10, 1e-4f);
}

TEST_F(LoadingAnimations, TheSpinnersEndsTurnFastestAtHalfATurn) {
    GameObject* spinner = Make("spinner");
    auto* circle = spinner->AddComponent<LoadingCircle>();
    auto* arc = Make("arc", spinner)->AddComponent<engine::Image>();
    auto* inner = Make("inner", spinner)->AddComponent<engine::Image>();
    circle->circle = arc;
    circle->circle_inner = inner;
    Frames(1, 0.1f);  // started, then the first turn
    EXPECT_NEAR(circle->headAngle, -242.5f, 1e-4f);
    EXPECT_NEAR(circle->tailAngle, -122.5f, 1e-4f);
    // The arc fills the gap between its ends: -122.5 - (-242.5) = 120 degrees, a third of the
    // circle. It is rotated to the head angle, and -242.5 reads back as 117.5 once wrapped into 0
    // to 360.
    EXPECT_NEAR(arc->fillAmount(), 120.0f / 360, 1e-5f);
    EXPECT_NEAR(arc->transform()->localEulerAngles().z, 117.5f, 1e-3f);
    EXPECT_NEAR(inner->transform()->localEulerAngles().z, 3, 1e-3f);

    // The tail is placed half a degree short of a full turn and the head already beyond one. A
    // further step must bring both angles back above -360 instead of letting them run on.
    circle->headAngle = -479;
    circle->tailAngle = -359.5f;
    Frames(1, 0.1f);
    EXPECT_GT(circle->tailAngle, -360) << "both ends come back within a turn";
    EXPECT_LT(circle->tailAngle, 0);
    EXPECT_GT(circle->headAngle, -360);
}

TEST_F(LoadingAnimations, TheFlashWaitsHiddenThenSweepsToTheReachPointAndStartsOver) {
    GameObject* bar = Make("bar");
    auto* flash = bar->AddComponent<LoadingFlash>();
    GameObject* sparks = Make("sparks", bar);
    sparks->transform()->setLocalPosition({-100, 0, 0});
    auto* system = sparks->AddComponent<engine::ParticleSystem>();
    GameObject* reach = Make("reach", bar);
    reach->transform()->setLocalPosition({425, 0, 0});
    flash->particleSys = system;
    flash->reachTransform = reach->transform();
    // Four frames of 0.25 s make up the one-second wait, during which the starting position is
    // also recorded.
    Frames(4, 0.25f);
    EXPECT_FALSE(sparks->activeSelf()) << "hidden through its interval";
    EXPECT_EQ(flash->startPos_, (Vector3{-100, 0, 0}));
    Frames(1, 0.25f);
    EXPECT_TRUE(sparks->activeSelf());
    // The sweep covers 125 units in each 0.25 s frame: -100 to 25, then three more frames to 400.
    // The next step would pass the reach point at 425, so the sparks are hidden, put back at -100
    // and the timer returns to 0.
    EXPECT_EQ(sparks->transform()->localPosition().x, 25);
    Frames(3, 0.25f);
    EXPECT_EQ(sparks->transform()->localPosition().x, 400);
    EXPECT_TRUE(sparks->activeSelf());
    Frames(1, 0.25f);
    EXPECT_FALSE(sparks->activeSelf()) << "arrived: back to the start";
    EXPECT_EQ(sparks->transform()->localPosition().x, -100);
    EXPECT_EQ(flash->passTime, 0);
}

}  // namespace
