/*
 * Turns the device's gravity reading into a small, speed-limited sway of the camera. OnEnable
 * records the pose that serves as the middle of the sway, Update steps the heading towards the
 * tilt, and OnDisable puts the recorded pose back. Update does nothing until Start has found
 * gyroscope support.
 */
#include "battle/cameras/GyroscopeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {

void setInterval(engine::Gyroscope* gyro, int rate) {
    if (gyro != nullptr && rate > 0) gyro->updateInterval = 1.0f / static_cast<float>(rate);
}

}  // namespace

void GyroscopeControl::setUpdateRate(int rate) {
    m_UpdateRate = rate;
    setInterval(gyInfo, rate);
}

void GyroscopeControl::OnEnable() {
    gyInfo = &engine::Input::gyro();
    gyInfo->enabled = true;
    setInterval(gyInfo, m_UpdateRate);
    m_CameraInitEuler = transform()->localEulerAngles();
    m_CurEuler = m_CameraInitEuler;
    m_CameraInitPos = transform()->localPosition();
}

void GyroscopeControl::Update() {
    if (!supportGyroscope || gyInfo == nullptr) return;
    m_MaxEulerY = m_CameraInitEuler.y + m_GyroMaxY;
    m_MinEulerY = m_CameraInitEuler.y - m_GyroMaxY;
    m_GyroInput = gyInfo->gravity * m_GyroFactor;
    // The clamp needs m_GyroMaxY to be zero or more, or its bounds would cross. From a heading of
    // 90 with a limit of 30, an input of 40 stops at 120.
    const float target = std::clamp(m_CameraInitEuler.y + m_GyroInput.x, m_MinEulerY, m_MaxEulerY);
    const float left = target - m_CurEuler.y;
    float step = (left > 0 ? 1.0f : left < 0 ? -1.0f : 0.0f) * engine::Time::deltaTime() * Speed;
    // Taking just the rest keeps the heading from swinging around its target: with a step of 0.02
    // and 0.005 left, it moves 0.005.
    if (std::abs(step) > std::abs(left)) step = left;
    m_CurEuler.y += step;
    transform()->setLocalEulerAngles({m_CurEuler.x, m_CurEuler.y, m_CurEuler.z});
    const engine::Vector3 at = transform()->localPosition();
    // x gathers the same steps as the heading, so it comes back as the heading does, while y and z
    // are held at the recorded position.
    transform()->setLocalPosition({at.x + step * m_OffsetXFactor, m_CameraInitPos.y, m_CameraInitPos.z});
}

void GyroscopeControl::OnDisable() {
    transform()->setLocalPosition(m_CameraInitPos);
    transform()->setLocalEulerAngles(m_CameraInitEuler);
    if (gyInfo != nullptr) gyInfo->enabled = false;
}

engine::Component* GyroscopeControl::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<GyroscopeControl>();
    copy->setEnabled(enabled());
    copy->m_OffsetXFactor = m_OffsetXFactor;
    copy->m_UpdateRate = m_UpdateRate;
    copy->m_GyroFactor = m_GyroFactor;
    copy->m_GyroInputType = m_GyroInputType;
    copy->m_GyroMaxY = m_GyroMaxY;
    copy->Speed = Speed;
    return copy;
}
