#pragma once
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/services/SystemInfo.h"

// Sways its camera's heading a little with the tilt of the device, within m_GyroMaxY degrees of
// the heading it had when enabled, and returns it to that pose when disabled.
class GyroscopeControl : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(GyroscopeControl)
public:
    enum class EGyroInputType { RotateRate = 0, RotateRateUniased = 1, UserAcceleration = 2 };

    bool supportGyroscope = false;
    engine::Gyroscope* gyInfo = nullptr;
    engine::Vector3 m_EditorDebugInput;
    engine::Vector3 m_GyroInput;
    float m_OffsetXFactor = 0;
    engine::Vector3 m_CurEuler;
    int m_UpdateRate = 30;
    float m_GyroFactor = 1;
    EGyroInputType m_GyroInputType = EGyroInputType::RotateRate;
    engine::Vector3 m_CameraInitEuler;
    engine::Vector3 m_CameraInitPos;
    float m_GyroMaxY = 30;
    // Degrees per second.
    float Speed = 1;
    float m_MaxEulerY = 0;
    float m_MinEulerY = 0;

    int UpdateRate() const { return m_UpdateRate; }
    // Stores the rate; a held gyroscope reads every 1 / rate seconds (a rate of 0 or below keeps
    // its interval).
    void setUpdateRate(int rate);

    void OnEnable() override;
    void Start() override { supportGyroscope = engine::SystemInfo::supportsGyroscope; }
    void Update() override;
    void OnDisable() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
