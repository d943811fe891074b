#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Transform.h"

// Frames the troops of the war map: turns to the side's heading, centres on the ground point
// under the group, raises or lowers itself with the group's on-screen extent (steepening its
// pitch as it rises) and can shake briefly. Destroying it empties the baked soldier cache.
class WarCamera : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(WarCamera)
public:
    using Targets = std::span<engine::Transform* const>;
    static constexpr float kShakeSeconds = 0.2f;

    engine::Vector3 InitOffset;
    int AngleXMin = 43, AngleXMax = 47;
    int HeightMin = 40, HeightMax = 45;
    int CameraAngleY1 = 77, CameraAngleY2 = 283;
    float Margin = 1;
    std::vector<std::string> layers{"Scene", "Ground", "Player", "PlayerNoShadow"};
    float MoveSpeedMin = 2, MoveSpeedMax = 10;
    float MoveMagnitudeMin = 0.2f, MoveMagnitudeMax = 1;
    float HeightMoveSpeed = 22;
    float FieldOfView = 60;
    float FarClipPlane = 300;

    engine::Ref<engine::Camera> mCamera;
    float mAngleY = 0;
    float mCameraHeight = 0;
    engine::Vector3 mCenterPosition;
    bool mShaking = false;
    float mShakingTimer = 0;

    void CreateCamera();
    // Targets are live transforms; the export drops whatever else a script's table holds.
    void InitCamera(Targets targets, bool isWeSide);
    void UpdateCamera(Targets targets);
    void Shake(bool value);
    engine::Camera* GetCamera() const { return mCamera.get(); }
    engine::Vector3 GetPosition() const { return transform()->localPosition(); }

    void OnDestroy() override;
    // The copy takes the settings; its camera and framing are set up anew by the scripts.
    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    void PlaceOverCentre(float pitch);
    void FollowGround(Targets targets);
    void FitHeight(Targets targets);
    void SideCorrection(float minX, float maxX, bool isWeSide);
    void StepShake();
    float Pitch() const;
};
