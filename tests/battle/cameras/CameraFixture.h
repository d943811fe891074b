/*
 * Gives the camera tests a fixed screen size, a camera under a parent object, a maker of targets
 * and a comparison of vectors within a tolerance.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"
#include "tests/support/WorldTest.h"

namespace camerafixture {

// A world on a 200 x 100 screen with a camera rig: a parent object and a camera object under it.
class CameraTest : public testsupport::WorldTest {
protected:
    // The screen size is global, so the old values are saved in the initialiser list before the
    // body overwrites them, and the destructor puts them back for later tests.
    CameraTest() : width_(engine::Screen::width), height_(engine::Screen::height) {
        engine::Screen::width = 200;
        engine::Screen::height = 100;
        rig = engine::GameObject::Create("rig");
        cameraObject = engine::GameObject::Create("camera", rig->transform());
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    ~CameraTest() override {
        engine::Screen::width = width_;
        engine::Screen::height = height_;
    }

    // The target gets no parent, so its local and world positions agree.
    engine::GameObject* Target(const char* name, const engine::Vector3& position) {
        engine::GameObject* target = engine::GameObject::Create(name);
        target->transform()->setPosition(position);
        return target;
    }

    engine::GameObject* rig;
    engine::GameObject* cameraObject;
    engine::Camera* camera;

private:
    int width_, height_;
};

// Uses EXPECT on each axis, so a mismatch is reported without ending the calling test.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace camerafixture
