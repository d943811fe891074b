/*
 * Follows the war camera from creation through its first placement to its updates each frame.
 * InitCamera chooses a heading by side and places the camera from the troops' positions, while
 * UpdateCamera lowers it towards the troops and applies a running shake. The troop list is passed
 * in on each call, and an empty one leaves the position alone except for the shake. The last test
 * reaches into the shared soldier cache, which is emptied when the camera is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/cameras/WarCamera.h"
#include "battle/crowds/SheetAnimInfo.h"
#include "core/VQRUtils.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/scene/LayerNames.h"
#include "tests/battle/cameras/CameraFixture.h"

namespace {

using camerafixture::ExpectNear;
using engine::GameObject;
using engine::Mathf;
using engine::Transform;
using engine::Vector3;

float tanDeg(float degrees) { return std::tan(degrees * Mathf::Deg2Rad); }
float cosDeg(float degrees) { return std::cos(degrees * Mathf::Deg2Rad); }

// The war camera stands directly in the world frame, as on the war map.
class WarCameraTest : public camerafixture::CameraTest {
protected:
    // The camera gets a root object of its own, so its local position is also its world position;
    // the rig from the base fixture plays no part.
    WarCameraTest() {
        GameObject* object = GameObject::Create("war");
        war = object->AddComponent<WarCamera>();
        war->CreateCamera();
    }
    // Each call makes new objects and leaves those of earlier calls in the scene.
    std::vector<Transform*> Troops(const std::vector<Vector3>& positions) {
        std::vector<Transform*> troops;
        for (const Vector3& p : positions) troops.push_back(Target("troop", p)->transform());
        return troops;
    }
    Transform* Camera() const { return war->transform(); }

    WarCamera* war;
};

TEST_F(WarCameraTest, CreateCameraSetsUpAPerspectiveDepthOnlyCameraOnTheNamedLayers) {
    engine::Camera* made = war->GetCamera();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject(), war->gameObject());
    const int expected = engine::LayerMask::GetMask("Scene") | engine::LayerMask::GetMask("Ground") |
                         engine::LayerMask::GetMask("Player") | engine::LayerMask::GetMask("PlayerNoShadow");
    EXPECT_EQ(made->cullingMask, expected);
    // If the masks were all zero the comparison above would pass without proving anything, so one
    // layer is checked to have a bit.
    EXPECT_NE(engine::LayerMask::GetMask("Ground"), 0);
    EXPECT_FALSE(made->orthographic);
    EXPECT_EQ(made->fieldOfView, 60);
    EXPECT_EQ(made->nearClipPlane, 1);
    EXPECT_EQ(made->farClipPlane, 300);
    EXPECT_EQ(made->depth, -1);
    const auto& data = engine::CameraRenderData::Of(*made);
    EXPECT_EQ(data.clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_FALSE(data.allowHDR);
    EXPECT_FALSE(data.allowMSAA);
}

// The side correction's height share: the group's extent on x and the view's near and far
// reach at height 45 and pitch 47, as the map has always placed it.
float HeightShare(float minX, float maxX, bool weSide, float heading) {
    // Repeats the camera's starting values, with 30 being half of its 60 degree view. That makes
    // alpha 13 and beta 73 degrees from straight down, so the view reaches from about 10.4 to
    // 147.2 units along the ground.
    const float h = 45, halfFov = 30, pitch = 47;
    const float alpha = 90 - (halfFov + pitch), beta = halfFov - pitch + 90;
    const float nearX = tanDeg(alpha) * h, farX = tanDeg(beta) * h;
    const float k = (h / cosDeg(beta) - h / cosDeg(alpha)) / (h / cosDeg(alpha) + h / cosDeg(beta));
    // For x from -4 to 6, m is about -77.8 on our side and 79.8 on the enemy side, and both lead
    // to an s of about 34.1.
    const float m = weSide ? (maxX + minX - nearX - farX) / 2 : (maxX + minX + nearX + farX) / 2;
    const float s = weSide ? k * std::abs(minX - (nearX + m)) : k * std::abs(m - nearX - maxX);
    // The sign follows the side because tan 77 is positive and tan 283 is negative. Both sides
    // therefore come to about +7.88.
    return (weSide ? s : -s) / tanDeg(heading);
}

TEST_F(WarCameraTest, InitialHeightForBothSides) {
    for (const bool weSide : {true, false}) {
        SCOPED_TRACE(weSide ? "our side" : "enemy side");
        const auto troops = Troops({{-4, 0, 10}, {6, 2, 14}});
        war->InitCamera(troops, weSide);
        const float heading = weSide ? 77.0f : 283.0f;
        EXPECT_EQ(war->mAngleY, heading);
        EXPECT_EQ(war->mCameraHeight, 45);
        // DeltaAngle takes the short way round the circle, so the same angle written as a negative
        // or past 360 still matches.
        EXPECT_NEAR(Mathf::DeltaAngle(Camera()->localEulerAngles().x, 47), 0, 0.01f);
        EXPECT_NEAR(Mathf::DeltaAngle(Camera()->localEulerAngles().y, heading), 0, 0.01f);
        // 45 above the centre (y = 1), and the heading's share of the correction on top.
        const float share = HeightShare(-4, 6, weSide, heading);
        EXPECT_GT(share, 0);
        EXPECT_NEAR(Camera()->localPosition().y, 1 + 45 + share, 1e-3f);
        EXPECT_NEAR(war->mCenterPosition.y, 1 + share, 1e-3f);
    }
}

TEST_F(WarCameraTest, AHeadingAlongTheXAxisAddsNothingToTheHeightInsteadOfDividingByZero) {
    // The tangent of both headings is zero, or in single precision about a ten-millionth for 180.
    // Dividing by the latter gives a huge but finite number, which the check for finite values
    // lets through and the height of 45 does not.
    for (const int heading : {0, 180}) {
        war->CameraAngleY1 = heading;
        war->InitCamera(Troops({{-4, 0, 10}, {6, 0, 14}}), true);
        const Vector3 p = Camera()->localPosition();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << heading;
        EXPECT_NEAR(p.y, 45, 1e-3f) << heading;
    }
}

TEST_F(WarCameraTest, AnEmptyTableOnlyTurnsTheCamera) {
    // An arbitrary position away from the origin, so that a reset to zero would show up as well.
    Camera()->setLocalPosition({3, 4, 5});
    war->InitCamera({}, false);
    ExpectNear(Camera()->localPosition(), {3, 4, 5});
    EXPECT_NEAR(Mathf::DeltaAngle(Camera()->localEulerAngles().y, 283), 0, 0.01f);
}

TEST_F(WarCameraTest, TroopsInTheViewsCentreLowerTheCameraUntilTheLowestHeight) {
    war->InitCamera(Troops({{0, 0, 0}}), true);
    // A troop on the ground under the middle of the view, where the camera looks.
    const engine::Ray ray = war->GetCamera()->ViewportPointToRay({0.5f, 0.5f, 0});
    const auto troops = Troops({VQRUtils::Tracing(ray.direction, ray.origin)});
    // Advances the clock, whose step then sets how far the height may fall in one update.
    Frames(1);
    const float before = war->mCameraHeight;
    war->UpdateCamera(troops);
    // The height falls by 22 units a second.
    EXPECT_NEAR(war->mCameraHeight, before - 22 * engine::Time::smoothDeltaTime(), 0.05f);
    // From 45 to 40 takes about 0.23 seconds at that speed. The loop runs on past this point to
    // show that the height stops there and does not sink further.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        war->UpdateCamera(troops);
    }
    EXPECT_EQ(war->mCameraHeight, 40);
    // The pitch is tied to the height: 47 degrees at 45, easing to 43 at 40.
    EXPECT_NEAR(Camera()->localEulerAngles().x, 43, 0.01f);
    // Placed 40 above its centre along its view axis.
    EXPECT_NEAR(Camera()->localPosition().y - war->mCenterPosition.y, 40, 1e-3f);
}

TEST_F(WarCameraTest, AShakeWithAnEmptyTableAddsUpAlongTheUpAxisAndEndsAfterAFifthOfASecond) {
    war->InitCamera({}, true);
    const Vector3 start = Camera()->localPosition();
    // An empty list leaves the rotation alone during updates, so the up axis taken here holds for
    // the whole shake.
    const Vector3 up = Camera()->localRotation() * Vector3::up();
    war->Shake(true);
    EXPECT_TRUE(war->mShaking);
    EXPECT_FLOAT_EQ(war->mShakingTimer, 0.2f);
    Vector3 expected = start;
    int moving = 0;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // Has to be read before UpdateCamera, which counts the timer down. The frame in which the
        // timer would reach zero no longer moves the camera.
        const bool shaking = war->mShaking && war->mShakingTimer - engine::Time::deltaTime() > 0;
        if (shaking) {
            // Each offset is added to the position the last one left, so the camera drifts and
            // does not swing back to its start.
            expected = expected + up * (1 - 2 * Mathf::PerlinNoise(engine::Time::time() * 100, 0));
            ++moving;
        }
        war->UpdateCamera({});
        ExpectNear(Camera()->localPosition(), expected, 1e-4f);
    }
    // Rounding in the repeated subtraction decides whether the tenth frame still counts, so both 9
    // and 10 are accepted.
    EXPECT_GE(moving, 9);
    EXPECT_LE(moving, 10);
    EXPECT_FALSE(war->mShaking);
    EXPECT_GT((expected - start).magnitude(), 0);
}

TEST_F(WarCameraTest, DestroyingTheCameraEmptiesTheSoldierCache) {
    SheetAnimInfo& cache = SheetAnimInfo::Instance();
    // Filled by hand, so no model has to be baked for this test. The cache is shared by the whole
    // process.
    cache.meshList[13] = 1;
    cache.animList[SheetAnimInfo::KeyOf(ESheetMeshAnim::MOVING, 13)] = std::make_shared<AnimInfo>();
    engine::Object::Destroy(war->gameObject());
    // Lets the deferred destruction happen, and with it the camera's clean-up of the cache.
    Frames(1);
    EXPECT_FALSE(cache.ContainMesh(13));
    EXPECT_TRUE(cache.animList.empty());
}

}  // namespace
