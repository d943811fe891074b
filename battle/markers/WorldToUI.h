#pragma once
#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"

// A world point as the UI shows it: through the battle camera to the screen, and from the screen
// back into the world through the UI camera.
inline engine::Vector3 WorldToUI(const engine::Camera& battleCamera, const engine::Camera& uiCamera, const engine::Vector3& world) {
    return uiCamera.ScreenToWorldPoint(battleCamera.WorldToScreenPoint(world));
}
