/*
 * Checks the camera's conversions between world and screen points and the choice of the main
 * camera. The projection cases run twice: once there and back through WorldToScreenPoint and
 * ScreenToWorldPoint, and once as a ray through the screen point. The other tests cover which
 * cameras main() and allCameras() report and how a viewport rect shifts the result. Screen's size
 * is global, so tests that change it put 1280 x 720 back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The z of the screen point is not a pixel value but the distance from the camera along its view
// direction, which is what lets the way back find a single world point.
struct ProjectionCase {
    std::string name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 screen;
    friend void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }
};

class CameraProjection : public testsupport::WorldTest, public ::testing::WithParamInterface<ProjectionCase> {
protected:
    // Fixes the screen and view sizes that the expected values are worked out from, then places
    // the camera as the case demands.
    void SetUp() override {
        engine::Screen::width = 200;
        engine::Screen::height = 100;
        GameObject* object = GameObject::Create("cam");
        object->transform()->setPosition(GetParam().cameraPosition);
        object->transform()->setEulerAngles(GetParam().cameraEuler);
        camera = object->AddComponent<Camera>();
        camera->orthographic = GetParam().orthographic;
        camera->fieldOfView = 90;
        camera->orthographicSize = 5;
    }
    // Later tests in the same process read the same globals, so the size must not stay at 200 x
    // 100.
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
    Camera* camera = nullptr;
};

// Screen 200 x 100 (aspect 2); a 90-degree view is 2d high and 4d wide at distance d.
const ProjectionCase kProjectionCases[] = {
    {"PerspectiveCentre", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {100, 50, 10}},
    {"PerspectiveTopRightCorner", false, {0, 0, 0}, {0, 0, 0}, {20, 10, 10}, {200, 100, 10}},
    {"PerspectiveFartherIsSmaller", false, {0, 0, 0}, {0, 0, 0}, {20, 10, 20}, {150, 75, 20}},
    {"PerspectiveMovedCamera", false, {5, 5, -10}, {0, 0, 0}, {5, 5, 0}, {100, 50, 10}},
    {"PerspectiveTurnedToPlusX", false, {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {100, 50, 10}},
    {"OrthographicCorner", true, {0, 0, -10}, {0, 0, 0}, {10, 5, 0}, {200, 100, 10}},
    {"OrthographicDepthDoesNotShrink", true, {0, 0, -10}, {0, 0, 0}, {-10, -5, 30}, {0, 0, 40}},
};

// At distance 10 the 90-degree view reaches 10 up and 20 to the side, so (20, 10, 10) lands on the
// corner (200, 100). At distance 20 the same offsets are half the reach: x = 100 + 50 = 150, y =
// 50 + 25 = 75. Orthographic size 5 is half the height, so the reach stays 5 and 10 at any depth.
TEST_P(CameraProjection, WorldToScreenAndBack) {
    ExpectNear(camera->WorldToScreenPoint(GetParam().world), GetParam().screen);
    ExpectNear(camera->ScreenToWorldPoint(GetParam().screen), GetParam().world);
}

TEST_P(CameraProjection, RayThroughTheScreenPointPassesTheWorldPoint) {
    const engine::Ray ray = camera->ScreenPointToRay(GetParam().screen);
    const Vector3 toPoint = GetParam().world - ray.origin;
    // Projecting onto the direction gives the distance along the ray, wherever the ray starts.
    // GetPoint then meets the world point only if the direction has length one and the ray really
    // passes through it.
    const float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), GetParam().world);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraProjection, ::testing::ValuesIn(kProjectionCases),
                         [](const auto& info) { return info.param.name; });

using CameraRegistry = testsupport::WorldTest;

// A template held by a bundle or a scene keeps its camera in the camera list, but only a live
// copy renders: the main camera is the copy's.
TEST_F(CameraRegistry, ATemplatesCameraIsNeverMain) {
    // Must come before FromJson, which needs the "Camera" type registered to build the component.
    engine::RegisterKitComponents();
    std::string why;
    const auto scene = engine::GameObjectTemplate::FromJson(
        "scene", nlohmann::json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})"),
        {}, &why);
    ASSERT_TRUE(scene) << why;
    // The template's camera has the right tag and is enabled, yet it must not be chosen while no
    // live copy exists.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* copy = engine::Instantiate(*scene->root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Camera::main(), copy->GetComponent<Camera>());
}

// Goes through the conditions one at a time: an enabled camera without the tag is not main, a
// tagged one is, and the same one disabled is not.
TEST_F(CameraRegistry, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* tagged = GameObject::Create("main");
    tagged->setTag("MainCamera");
    Camera* camera = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Two cameras exist, but the disabled one is left out of the list.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraRegistry, ViewportRectOffsetsScreenPoints) {
    engine::Screen::width = 200;
    engine::Screen::height = 100;
    Camera* camera = GameObject::Create("cam")->AddComponent<Camera>();
    // The rect is in fractions of the screen: x from 0.5 with width 0.5 covers pixels 100 to 200,
    // so a point straight ahead lands in the middle of that half, at x = 150, and not at 100.
    camera->rect = {0.5f, 0, 0.5f, 1};
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {150, 50, 10});
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

}  // namespace
