/*
 * Exercises the battle camera by filling its target slots, running one step of its work and
 * reading its internal fields back. SetHeroTransform stores the targets, the distance fit moves a
 * hidden probe camera, and UpdateCamera eases the visible camera towards the resulting position.
 * InitCamera has to come first in these tests, since it readies the probe and resets the distance
 * that a test may then override. The table-driven part calls SetTempCameraHeight directly, so the
 * fit is checked without the easing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "battle/cameras/BattleCamera.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/CameraRenderData.h"
#include "tests/battle/cameras/CameraFixture.h"

namespace {

using camerafixture::ExpectNear;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class BattleCameraTest : public camerafixture::CameraTest {
protected:
    // The field of view is set before any test calls InitCamera, because the probe takes it over
    // there. BattleFit works with 24 degrees, half of this 48, so the two numbers have to change
    // together.
    BattleCameraTest() {
        camera->fieldOfView = 48;
        battle = cameraObject->AddComponent<BattleCamera>();
        battle->CreateCamera();
    }
    // Dereferences the probe object, so the tests use it after InitCamera.
    Transform* Probe() const { return battle->mTempGO->transform(); }

    BattleCamera* battle;
};

TEST_F(BattleCameraTest, InitMakesOneHiddenProbeThatCopiesTheCameraAndDrawsNothing) {
    cameraObject->transform()->setLocalPosition({1, 5, -8});
    cameraObject->transform()->setLocalEulerAngles({30, 0, 0});
    battle->InitCamera();
    ASSERT_TRUE(battle->mTempCamera);
    GameObject* probe = battle->mTempGO.get();
    EXPECT_EQ(probe->name(), "pos_test_camera");
    EXPECT_EQ(probe->transform()->parent(), rig->transform());
    EXPECT_FALSE(probe->activeSelf());
    ExpectNear(probe->transform()->localPosition(), {1, 5, -8});
    EXPECT_EQ(battle->mTempCamera->fieldOfView, 48);
    EXPECT_EQ(battle->mTempCamera->cullingMask, 0);
    EXPECT_FALSE(engine::CameraRenderData::Of(*battle->mTempCamera).allowHDR);
    EXPECT_EQ(engine::CameraRenderData::Of(*battle->mTempCamera).clearFlags, engine::CameraClearFlags::Nothing);
    EXPECT_EQ(battle->mCameraHeight, 13);

    // The altered height proves that a second InitCamera puts it back to 13. The same pointer and
    // a child count of 2, camera and probe, prove that the probe is reused and not made again.
    battle->mCameraHeight = 9;
    battle->InitCamera();
    EXPECT_EQ(battle->mTempGO.get(), probe);
    EXPECT_EQ(rig->transform()->childCount(), 2);
    EXPECT_EQ(battle->mCameraHeight, 13);
}

TEST_F(BattleCameraTest, SlotsFillFromZeroToNineEmptyForMinusOneAndIgnoreTheRest) {
    struct Step {
        int i;
        bool stored;
    };
    Transform* target = Target("hero", {0, 0, 0})->transform();
    // 0 and 9 are the two ends of the valid range; 10 is the first index past it, where an
    // unchecked write would run beyond the lists.
    for (const Step& step : {Step{0, true}, Step{9, true}, Step{10, false}, Step{99, false}}) {
        battle->SetHeroTransform(step.i, target, 0.5f, 2.0f);
        if (!step.stored) {
            for (const auto& slot : battle->mTransList) EXPECT_TRUE(slot == nullptr || slot.get() == target);
            continue;
        }
        const auto slot = static_cast<std::size_t>(step.i);
        EXPECT_EQ(battle->mTransList[slot].get(), target) << step.i;
        // The third argument is the width and the fourth the height, as the scripts pass them.
        EXPECT_EQ(battle->mRadiusList[slot], 0.5f);
        EXPECT_EQ(battle->mHeightList[slot], 2.0f);
    }
    // -1 is a command and not a slot: it resets all three lists together, so no radius or height
    // outlives its transform.
    battle->SetHeroTransform(-1, nullptr, 0, 0);
    for (std::size_t i = 0; i < BattleCamera::kSlots; ++i) {
        EXPECT_EQ(battle->mTransList[i].get(), nullptr);
        EXPECT_EQ(battle->mRadiusList[i], 0);
        EXPECT_EQ(battle->mHeightList[i], 0);
    }
}

TEST_F(BattleCameraTest, ADestroyedTargetReadsAsAnEmptySlot) {
    battle->InitCamera();
    GameObject* hero = Target("hero", {0, 0, 20});
    battle->SetHeroTransform(0, hero->transform(), 1, 1);
    engine::Object::Destroy(hero);
    // Destruction is carried out with the frame, so one has to pass before the slot reads as
    // empty.
    Frames(1);
    battle->UpdateCamera(true, true, true);
    EXPECT_EQ(battle->mCount, 0);
    // With no target left there is no centre to follow, and the camera stays at the origin where
    // it was created.
    ExpectNear(cameraObject->transform()->localPosition(), {0, 0, 0});
}

TEST_F(BattleCameraTest, WithEveryFlagOffTheCentreIsTheLastTargetShiftedByTheOffset) {
    battle->InitCamera();
    battle->centerOffset = {0.1f, -0.05f, 0};
    battle->SetHeroTransform(0, Target("a", {-3, 0, 20})->transform(), 0, 0);
    battle->SetHeroTransform(1, Target("b", {2, 1, 25})->transform(), 0, 0);
    // The expected point is worked out before UpdateCamera, from the probe's pose as InitCamera
    // left it. The offset is in viewport units: 0.1 shifts the centre by a tenth of the view's
    // width at the target's depth, not by 0.1 world units.
    const Vector3 viewport = battle->mTempCamera->WorldToViewportPoint({2, 1, 25});
    const Vector3 expected = battle->mTempCamera->ViewportToWorldPoint(viewport + battle->centerOffset);
    battle->UpdateCamera(false, false, false);
    ExpectNear(battle->mCenterPosition, expected);
    // Two slots are filled, yet the count is 1: with the flags off the targets are not gathered
    // into a group.
    EXPECT_EQ(battle->mCount, 1);
}

TEST_F(BattleCameraTest, ANewTargetWithinTheDeadBandIsIgnoredAndTheCameraEasesAtItsSpeed) {
    battle->InitCamera();
    battle->HeightMax = battle->HeightMin;  // the distance stays put: only the centre moves
    GameObject* hero = Target("hero", {0, 0, 20});
    battle->SetHeroTransform(0, hero->transform(), 0, 0);
    Frames(1);
    battle->UpdateCamera(true, true, true);
    const Vector3 accepted = battle->mLastPosition;
    // Far from the target the camera moves 10 units a second.
    EXPECT_NEAR(cameraObject->transform()->localPosition().magnitude(), 10 * engine::Time::smoothDeltaTime(), 1e-4f);

    // A shift of 0.3 is 0.09 squared and leaves the accepted position as it was; the shift of 1
    // further down is large enough to replace it.
    hero->transform()->setPosition({0.3f, 0, 20});
    battle->UpdateCamera(true, true, true);
    ExpectNear(battle->mLastPosition, accepted);
    hero->transform()->setPosition({1, 0, 20});
    battle->UpdateCamera(true, true, true);
    EXPECT_GT((battle->mLastPosition - accepted).sqrMagnitude(), 0.2f);

    // Close to its target it lands on it.
    cameraObject->transform()->setLocalPosition(battle->mLastPosition + Vector3{0.01f, 0, 0});
    battle->UpdateCamera(true, true, true);
    ExpectNear(cameraObject->transform()->localPosition(), battle->mLastPosition, 1e-5f);
}

// The distance fit on a probe at the origin looking along +z at one target 10 units ahead: the
// target's half-width r makes its on-screen extent D = r / (half the view's width there).
struct FitCase {
    // Becomes part of the test's name, so it has to be unique in the table and usable as an
    // identifier.
    std::string name;
    float startHeight, extent, margin;
    int heightMax;
    // The distance after the fit, with startHeight being the one before it.
    float expected;
    // GoogleTest finds this through argument-dependent lookup and prints the name in place of the
    // struct's raw bytes.
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class BattleFit : public BattleCameraTest, public ::testing::WithParamInterface<FitCase> {};

// The expected distance is start x D / (1 - margin / 2), held between the bounds. For tooWideGrows
// that is 10 x 1.05 / 0.95 = 11.05. An extent of 1.2 gives 12.63 and is cut to 12, and 0.5 gives
// 5.26 and is raised to 8. A margin of 2 makes the divisor 0 and a margin of 3 makes it -0.5, so a
// too wide group goes straight to the top there.
TEST_P(BattleFit, ScalesTheDistanceOnlyOutsideTheDeadBand) {
    const FitCase& c = GetParam();
    battle->InitCamera();
    battle->Margin = c.margin;
    battle->HeightMax = c.heightMax;
    // Has to follow InitCamera, which would put the height back to 13.
    battle->mCameraHeight = c.startHeight;
    battle->mCenterPosition = {0, 0, 10};
    // On the fixture's 200 x 100 screen this is 10 x tan 24 x 2, about 8.9 units, so an extent of
    // 1.05 needs a radius of about 9.35.
    const float halfWidth = 10 * std::tan(24 * engine::Mathf::Deg2Rad) * battle->mTempCamera->aspect();
    battle->SetHeroTransform(0, Target("hero", {0, 0, 10})->transform(), c.extent * halfWidth, 0);
    battle->SetTempCameraHeight(battle->mTransList, battle->mRadiusList, battle->mHeightList);
    EXPECT_NEAR(battle->mCameraHeight, c.expected, 1e-3f);
    // The fit needs at least 0.1 between the bounds. Without that room no target is counted and
    // the start distance stays.
    const bool fitted = c.heightMax >= battle->HeightMin + 0.1f;
    EXPECT_EQ(battle->mCount, fitted ? 1 : 0);
    // The probe stands the fitted distance behind the centre at z = 10, so 11.05 places it at z =
    // -1.05.
    if (fitted) ExpectNear(Probe()->localPosition(), {0, 0, 10 - c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattleFit,
    ::testing::Values(FitCase{"tooWideGrows", 10, 1.05f, 0.1f, 12, 10 * 1.05f / 0.95f},
                      FitCase{"muchTooWideStopsAtTheTop", 10, 1.2f, 0.1f, 12, 12},
                      FitCase{"alreadyAtTheTopStays", 12, 1.2f, 0.1f, 12, 12},
                      FitCase{"insideTheBandStays", 10, 0.95f, 0.1f, 12, 10},
                      FitCase{"justInsideTheLowEdgeStays", 10, 0.91f, 0.1f, 12, 10},
                      FitCase{"tooNarrowComesCloser", 10, 0.8f, 0.1f, 12, 10 * 0.8f / 0.95f},
                      FitCase{"muchTooNarrowStopsAtTheBottom", 10, 0.5f, 0.1f, 12, 8},
                      FitCase{"marginOfTwoGoesToTheTopWithoutDividingByZero", 10, 1.2f, 2, 12, 12},
                      FitCase{"marginOfTwoKeepsANarrowGroup", 10, 0.5f, 2, 12, 10},
                      FitCase{"marginAboveTwoGoesToTheTopInsteadOfTurningNegative", 10, 1.2f, 3, 12, 12},
                      FitCase{"noRoomBetweenTheBoundsSwitchesTheFitOff", 10, 1.5f, 0.1f, 8, 10}),
    [](const auto& info) { return info.param.name; });

}  // namespace
