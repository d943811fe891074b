/*
 * Checks that Camera::CopyFrom carries over the camera's own settings, the CameraRenderData
 * attached to it and its pose in the world, and that the two cameras stay independent afterwards.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Camera;
using engine::CameraRenderData;
using engine::GameObject;

class CameraCopy : public testsupport::WorldTest {};

TEST_F(CameraCopy, TakesEverySettingTheRenderDataAndTheWorldPose) {
    GameObject* parent = GameObject::Create("rig");
    // The unrotated parent at x = 10 puts the source, at local (1, 2, 3), at (11, 2, 3) in the
    // world. The copy has no parent, so taking over local values would leave it 10 units off.
    parent->transform()->setPosition({10, 0, 0});
    auto* source = GameObject::Create("source", parent->transform())->AddComponent<Camera>();
    source->transform()->setLocalPosition({1, 2, 3});
    source->transform()->setLocalEulerAngles({30, 60, 0});
    source->fieldOfView = 48;
    source->nearClipPlane = 0.5f;
    source->farClipPlane = 300;
    source->cullingMask = 0x0F;
    source->depth = 3;
    source->rect = {0.1f, 0.2f, 0.5f, 0.5f};
    // A reference to the source's live data, so the last check sees any change that reached it
    // through the copy.
    CameraRenderData& data = CameraRenderData::Of(*source);
    data.allowHDR = false;
    data.clearFlags = engine::CameraClearFlags::Depth;

    auto* copy = GameObject::Create("copy")->AddComponent<Camera>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->fieldOfView, 48);
    EXPECT_EQ(copy->nearClipPlane, 0.5f);
    EXPECT_EQ(copy->farClipPlane, 300);
    EXPECT_EQ(copy->cullingMask, 0x0F);
    EXPECT_EQ(copy->depth, 3);
    EXPECT_EQ(copy->rect.x, 0.1f);
    EXPECT_FALSE(CameraRenderData::Of(*copy).allowHDR);
    EXPECT_EQ(CameraRenderData::Of(*copy).clearFlags, engine::CameraClearFlags::Depth);
    // Position and rotation are compared with a tolerance, as both pass through float arithmetic
    // on the way to the copy.
    EXPECT_NEAR((copy->transform()->position() - source->transform()->position()).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(copy->transform()->rotation(), source->transform()->rotation()), 0, 0.01f);

    // The copy is its own: changing it leaves the source as it was.
    copy->fieldOfView = 60;
    CameraRenderData::Of(*copy).allowHDR = true;
    EXPECT_EQ(source->fieldOfView, 48);
    EXPECT_FALSE(data.allowHDR);
}

}  // namespace
