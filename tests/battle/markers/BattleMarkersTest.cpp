/*
 * Checks the on-screen markers that follow a battle actor and the cameras that copy or tilt a
 * view. A marker's place is found by projecting a world point through the battle camera to the
 * screen and back through the UI camera, at its parent's depth. For value items the order matters:
 * InitTweens picks the tween with the smallest delay, StartTween sets things going, and the item
 * is placed when that tween starts. The camera tests change a source pose or the tilt input, run
 * frames and compare the resulting pose. Gyroscope input is global state, so those tests reset it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/cameras/GyroscopeControl.h"
#include "battle/cameras/HeroShowCamera.h"
#include "battle/markers/BattleStateItem.h"
#include "battle/markers/BattleValueItem.h"
#include "engine/input/Input.h"
#include "engine/widgets/Tweens.h"
#include "tests/battle/cameras/CameraFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using camerafixture::ExpectNear;

// The battle camera of the rig looking along z, a UI camera (orthographic) and an actor 10 ahead.
class Markers : public camerafixture::CameraTest {
protected:
    // The UI root stands at depth 3, away from both the origin and the actor's depth of 10, so a
    // marker that took its depth from the wrong place would show.
    Markers() {
        GameObject* uiObject = GameObject::Create("uicam");
        ui = uiObject->AddComponent<engine::Camera>();
        ui->orthographic = true;
        ui->orthographicSize = 1;
        actor = Target("actor", {1, 0, 10});
        uiRoot = GameObject::Create("ui");
        uiRoot->transform()->setPosition({0, 0, 3});
    }
    // The value item follows the actor through both cameras: 2 above it, shown 7 higher and 4 right.
    void Follow(BattleValueItem& value) {
        value.m_actorTR = actor->transform();
        value.m_battleCamera = camera;
        value.m_nguiCamera = ui;
        value.m_height = 7;
        value.m_HP_Height = 2;
        value.m_offset_x = 4;
    }

    engine::Camera* ui;
    GameObject* actor;
    GameObject* uiRoot;
};

// Each part first puts the marker at (7, 7, 7), so that staying there means it was not placed
// again and leaving means it was.
TEST_F(Markers, StateMarkerMovesOnlyWhenActorOrCameraMovesPastTheThreshold) {
    auto* marker = GameObject::Create("marker", uiRoot->transform())->AddComponent<BattleStateItem>();
    marker->m_actorTR = actor->transform();
    marker->m_battleCamera = camera;
    marker->m_nguiCamera = ui;
    Frames(1);
    const Vector3 placed = marker->transform()->position();
    EXPECT_FLOAT_EQ(placed.z, 3);  // the parent's depth
    // The anchor is 1.3 above the actor's position. The depth that comes back from the UI camera
    // is discarded in favour of the parent's.
    Vector3 expected = ui->ScreenToWorldPoint(camera->WorldToScreenPoint({1, 1.3f, 10}));
    expected.z = 3;
    ExpectNear(placed, expected);
    marker->transform()->setPosition({7, 7, 7});  // moved by hand: a still scene leaves it there
    // A shift of 0.00005 is below the threshold and must not trigger a new placement, whereas the
    // 0.5 further down must.
    actor->transform()->setPosition({1.00005f, 0, 10});
    Frames(1);
    EXPECT_EQ(marker->transform()->position(), (Vector3{7, 7, 7}));
    actor->transform()->setPosition({1.5f, 0, 10});
    Frames(1);
    EXPECT_NE(marker->transform()->position(), (Vector3{7, 7, 7}));
    marker->transform()->setPosition({7, 7, 7});
    // Now the actor rests and only the camera moves, by 0.01, which is enough on its own.
    cameraObject->transform()->setLocalPosition({0, 0.01f, 0});
    Frames(1);
    EXPECT_NE(marker->transform()->position(), (Vector3{7, 7, 7}));
}

// The actor is destroyed before the first frame, so the marker never gets a placement and must
// keep its initial local position without failing.
TEST_F(Markers, StateMarkerWithoutActorStays) {
    auto* marker = GameObject::Create("marker", uiRoot->transform())->AddComponent<BattleStateItem>();
    marker->m_actorTR = actor->transform();
    marker->m_battleCamera = camera;
    engine::Object::Destroy(actor);
    Frames(2);
    EXPECT_EQ(marker->transform()->localPosition(), (Vector3{}));
}

TEST_F(Markers, ValueTakesAtTweenStartTheYThatPreGetYForetold) {
    GameObject* item = GameObject::Create("value", uiRoot->transform());
    auto* value = item->AddComponent<BattleValueItem>();
    auto* rise = item->AddComponent<engine::TweenPosition>();
    rise->delay = 0.1f;
    // Both ends are the same height, so once the tween runs the item's transform shows 5 and no
    // longer tells where it was placed. The check below therefore reads the stored placement
    // instead.
    rise->from = rise->to = Vector3{0, 5, 0};
    // Kept off so that the delay does not start counting before StartTween.
    rise->setEnabled(false);
    Follow(*value);
    value->InitTweens();
    // Uses the same height and head offset as Follow sets, since the forecast only matches the
    // real placement for equal values.
    const float foretold = value->PreGetY(7, 2);
    value->StartTween();
    Frames(10);
    // The tween then moves it; the placement at its start is what PreGetY told.
    EXPECT_FLOAT_EQ(value->mPos.y + value->m_height, foretold);
    value->UpdateSpeed(2);
    EXPECT_FLOAT_EQ(rise->timeScale, 2);
}

// The tween sits on a child here, so it cannot move the item itself, and any change of the item's
// position would come from a placement.
TEST_F(Markers, AValueWhoseActorIsGoneStaysAndForetellsItsOwnY) {
    GameObject* item = GameObject::Create("value", uiRoot->transform());
    item->transform()->setLocalPosition({1, 3, 0});
    auto* value = item->AddComponent<BattleValueItem>();
    auto* rise = GameObject::Create("t", item->transform())->AddComponent<engine::TweenPosition>();
    rise->delay = 0.1f;
    Follow(*value);
    value->InitTweens();
    engine::Object::Destroy(actor);
    // No frame has run since the actor was destroyed, yet it already counts as gone: the answer is
    // the item's own local height of 3.
    EXPECT_FLOAT_EQ(value->PreGetY(7, 2), 3);
    value->StartTween();
    Frames(10);  // the tween starts after its delay, with nothing to place the item by
    EXPECT_EQ(item->transform()->localPosition(), (Vector3{1, 3, 0}));
}

// One row of the table: the delays to set up and which tween should be picked from them.
struct FirstCase {
    const char* name;
    std::vector<float> delays;  // position tweens in order
    float alphaDelay;           // below 0: no fade
    int first;                  // index into delays; -1 the fade; -2 none
};
// Lets the test framework print a case by its name instead of its raw bytes. It must stay in the
// namespace of the type to be found.
void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.name; }

class FirstTween : public Markers, public ::testing::WithParamInterface<FirstCase> {};

// The position tweens are put on child objects and the fade on the item itself, so the search has
// to cover both.
TEST_P(FirstTween, IsTheSmallestDelayBelowAHundred) {
    GameObject* item = GameObject::Create("value", uiRoot->transform());
    auto* value = item->AddComponent<BattleValueItem>();
    std::vector<engine::TweenPosition*> tweens;
    for (float delay : GetParam().delays) {
        auto* t = GameObject::Create("t", item->transform())->AddComponent<engine::TweenPosition>();
        t->delay = delay;
        tweens.push_back(t);
    }
    UITweenAlpha* fade = nullptr;
    if (GetParam().alphaDelay >= 0) {
        fade = item->AddComponent<UITweenAlpha>();
        fade->delay = GetParam().alphaDelay;
    }
    value->InitTweens();
    // Translates the row's index into the expected tween, with null standing for none.
    engine::Tweener* want = GetParam().first >= 0 ? tweens[static_cast<size_t>(GetParam().first)]
                            : GetParam().first == -1 ? static_cast<engine::Tweener*>(fade)
                                                     : nullptr;
    EXPECT_EQ(value->m_minDelayTween.get(), want);
    value->StartTween();  // with no first tween nothing is hooked, and nothing breaks
    Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstTween,
                         ::testing::Values(FirstCase{"Smallest", {0.5f, 0.2f, 0.3f}, -1, 1},
                                           FirstCase{"TieKeepsTheEarlier", {0.2f, 0.2f}, -1, 0},
                                           FirstCase{"FadeSmallerStill", {0.2f}, 0.1f, -1},
                                           FirstCase{"FadeTiedStaysBehind", {0.2f}, 0.2f, 0},
                                           FirstCase{"HundredDoesNotCount", {100, 150}, -1, -2},
                                           FirstCase{"NoTweens", {}, -1, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The source camera's local position (0, 1, -2) is scaled by 2 and then placed in its parent's
// space: (0, 2, -4) plus (10, 0, 0) gives (10, 2, -4). The parent's own position is not scaled.
// The component finds its own camera and copies the field of view to it.
TEST_F(Markers, ShowcaseCameraFollowsTheScaledFocusAndLooksAtTheTarget) {
    GameObject* show = GameObject::Create("show");
    auto* target = show->AddComponent<engine::Camera>();
    auto* hero = show->AddComponent<HeroShowCamera>();
    rig->transform()->setPosition({10, 0, 0});
    cameraObject->transform()->setLocalPosition({0, 1, -2});
    camera->fieldOfView = 35;
    hero->focusCamera = camera;
    hero->scale = 2;
    hero->lookAtTarget = actor;
    Frames(1);
    EXPECT_EQ(hero->targetCamera.get(), target);
    EXPECT_FLOAT_EQ(target->fieldOfView, 35);
    ExpectNear(show->transform()->position(), {10, 2, -4});
    ExpectNear(show->transform()->forward(), (Vector3{1, 0, 10} - Vector3{10, 2, -4}).normalized());
    // Passing false keeps the local position, so the result loses just the parent's 10 on x.
    cameraObject->transform()->SetParent(nullptr, false);  // no parent: the local space is the world
    Frames(1);
    ExpectNear(show->transform()->position(), {0, 2, -4});
}

class Gyroscope : public Markers {
protected:
    // These values are global and would otherwise carry over into later tests, including the one
    // that expects no gyroscope.
    void TearDown() override {
        engine::SystemInfo::supportsGyroscope = false;
        engine::Input::gyro() = {};
    }
};

TEST_F(Gyroscope, YawMovesAtItsSpeedTowardsTheClampedTiltAndIsRestored) {
    engine::SystemInfo::supportsGyroscope = true;
    cameraObject->transform()->setLocalEulerAngles({10, 40, 0});
    cameraObject->transform()->setLocalPosition({0, 2, 0});
    auto* gyro = cameraObject->AddComponent<GyroscopeControl>();
    gyro->m_GyroFactor = 5;   // x of 1 asks for 5 degrees, clamped to the 3 allowed
    gyro->m_GyroMaxY = 3;
    gyro->Speed = 10;         // 0.2 degree a frame
    gyro->m_OffsetXFactor = 1;
    EXPECT_FLOAT_EQ(engine::Input::gyro().updateInterval, 1.0f / 30);
    engine::Input::gyro().gravity = {1, 0, 0};
    Frames(5);
    EXPECT_NEAR(gyro->m_CurEuler.y, 41, 1e-4f);
    EXPECT_NEAR(cameraObject->transform()->localPosition().x, 1, 1e-4f);
    Frames(20);
    EXPECT_NEAR(gyro->m_CurEuler.y, 43, 1e-4f);  // the bound, reached and held
    EXPECT_NEAR(cameraObject->transform()->localEulerAngles().y, 43, 1e-3f);
    gyro->setUpdateRate(0);  // ignored for the interval
    EXPECT_FLOAT_EQ(engine::Input::gyro().updateInterval, 1.0f / 30);
    // Disabling puts back the yaw and position the camera had when the component was added, and
    // turns the gyroscope off.
    gyro->setEnabled(false);
    EXPECT_NEAR(cameraObject->transform()->localEulerAngles().y, 40, 1e-3f);
    ExpectNear(cameraObject->transform()->localPosition(), {0, 2, 0});
    EXPECT_FALSE(engine::Input::gyro().enabled);
}

// The same tilt is fed in as in the test above, so only the lack of support keeps the camera
// still.
TEST_F(Gyroscope, WithoutAGyroscopeTheCameraKeepsItsPose) {
    cameraObject->transform()->setLocalEulerAngles({0, 40, 0});
    cameraObject->AddComponent<GyroscopeControl>();
    engine::Input::gyro().gravity = {1, 0, 0};
    Frames(5);
    EXPECT_NEAR(cameraObject->transform()->localEulerAngles().y, 40, 1e-3f);
}

}  // namespace
