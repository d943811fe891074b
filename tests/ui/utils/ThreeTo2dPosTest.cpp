/*
 * Checks how a point seen by the scene camera is carried over to the UI camera's view and
 * expressed in a UI parent's local space. The conversion is tried directly through VQRUtils and
 * then through ThreePosToTwoPos, which repeats it each frame for a UI object. The expected numbers
 * depend on the fixture's screen size, camera placement and parent position together, so changing
 * one of them changes the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/VQRUtils.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"
#include "tests/support/WorldTest.h"
#include "ui/utils/ThreePosToTwoPos.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A 400 x 300 screen; a perspective scene camera at the origin looking along +z and an
// orthographic UI camera (half height 5) at (100, 0, 0), with a UI parent at the same place.
class ThreeTo2d : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::Screen::width = 400;
        engine::Screen::height = 300;
        scene = GameObject::Create("scene camera")->AddComponent<engine::Camera>();
        ui = GameObject::Create("ui camera")->AddComponent<engine::Camera>();
        ui->orthographic = true;
        ui->orthographicSize = 5;
        ui->transform()->setPosition({100, 0, 0});
        parent = GameObject::Create("ui root");
        parent->transform()->setPosition({100, 0, 0});
        marker = GameObject::Create("marker", parent->transform());
    }
    void TearDown() override {
        // The screen size is static and outlives the test, so 1280 x 720 is put back for whatever
        // runs next.
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
    // The top-right corner of the scene camera's view at distance 10.
    static Vector3 TopRightAt10() {
        // Half of a 60 degree vertical view is 30 degrees, so up is 10 * 0.577 = 5.77. The 400 x
        // 300 screen makes the view 4/3 as wide as high, which puts x at 7.70.
        const float up = 10 * std::tan(30.0f * 3.14159265f / 180);
        return {up * 4 / 3, up, 10};
    }
    static void ExpectNear(const Vector3& got, const Vector3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.z, want.z, 1e-3);
    }

    engine::Camera* scene = nullptr;
    engine::Camera* ui = nullptr;
    GameObject* parent = nullptr;
    GameObject* marker = nullptr;
};

TEST_F(ThreeTo2d, APointAtTheViewsCornerLandsAtTheUICamerasCornerInTheParentsSpace) {
    const auto local = VQRUtils::ThreeTo2dPosByWorldPos(scene, ui, parent->transform(), TopRightAt10());
    ASSERT_TRUE(local.has_value());
    // The UI camera's corner is 5 up and 5 * 4/3 = 6.67 to the right of its centre. The parent's
    // 100 along x cancels the camera's, and z keeps the distance 10 from the scene camera.
    ExpectNear(*local, {5.0f * 4 / 3, 5, 10});
    GameObject* target = GameObject::Create("target");
    target->transform()->setPosition({0, 0, 10});
    const auto centre = VQRUtils::ThreeTo2dPos(scene, ui, parent->transform(), target->transform());
    ASSERT_TRUE(centre.has_value());
    ExpectNear(*centre, {0, 0, 10});
    // A null camera or a null target gives an empty result instead of a position.
    EXPECT_FALSE(VQRUtils::ThreeTo2dPos(nullptr, ui, parent->transform(), target->transform()).has_value());
    EXPECT_FALSE(VQRUtils::ThreeTo2dPos(scene, ui, parent->transform(), nullptr).has_value());
}

TEST_F(ThreeTo2d, TheFollowerPlacesItsUIObjectEveryFrameRaisedByItsOffset) {
    GameObject* hero = GameObject::Create("hero");
    const Vector3 corner = TopRightAt10();
    // The hero stands 1 below the corner and offsetHeight lifts the point by 1, so it must land on
    // the corner again. Unlike the direct conversion, the follower leaves z at 0.
    hero->transform()->setPosition({corner.x, corner.y - 1, corner.z});
    auto* follow = hero->AddComponent<ThreePosToTwoPos>();
    follow->offsetHeight = 1;
    follow->AddUpdatePos(scene, ui, marker);
    Frames(1);
    ExpectNear(marker->transform()->localPosition(), {5.0f * 4 / 3, 5, 0});
    follow->Stop();
    EXPECT_EQ(follow->pos2dObj.get(), nullptr);
    EXPECT_FLOAT_EQ(follow->offsetHeight, 1);
    // After Stop a position set by hand has to survive the next frame, which shows that the
    // follower no longer writes.
    marker->transform()->setLocalPosition({7, 7, 7});
    Frames(1);
    ExpectNear(marker->transform()->localPosition(), {7, 7, 7});
}

TEST_F(ThreeTo2d, AFollowedObjectBehindTheSceneCameraStillMovesTheUIObject) {
    GameObject* other = GameObject::Create("other");
    other->transform()->setPosition({1, 1, -10});
    auto* follow = GameObject::Create("follower")->AddComponent<ThreePosToTwoPos>();
    follow->AddUpdatePos(scene, ui, marker, other);
    follow->AddUpdatePos(scene, ui, marker);  // the 3D object set before stays
    // Starting from 7 makes a write visible. The checks fix only that x changes and z becomes 0,
    // not where a point behind the camera ends up.
    marker->transform()->setLocalPosition({7, 7, 7});
    Frames(1);
    EXPECT_EQ(follow->pos3dObj.get(), other);
    EXPECT_NE(marker->transform()->localPosition().x, 7);
    EXPECT_EQ(marker->transform()->localPosition().z, 0);
}

// Without a parent there is no local space to convert into, so the follower must skip the object.
TEST_F(ThreeTo2d, AUIObjectWithoutAParentIsLeftWhereItIs) {
    GameObject* loose = GameObject::Create("loose");
    loose->transform()->setPosition({3, 3, 3});
    GameObject::Create("follower")->AddComponent<ThreePosToTwoPos>()->AddUpdatePos(scene, ui, loose);
    Frames(1);
    ExpectNear(loose->transform()->position(), {3, 3, 3});
}

}  // namespace
