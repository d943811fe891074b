#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Transform.h"

// Frames up to ten heroes of a battle: a hidden probe camera under the same parent finds the
// group's centre and the distance that fits its on-screen extent, and the camera eases towards
// the probe. The scripts fill the slots and call UpdateCamera every frame; positions are in the
// parent's space.
class BattleCamera : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(BattleCamera)
public:
    static constexpr int kSlots = 10;
    static constexpr const char* kProbeName = "pos_test_camera";

    int AngleXMin = 25, AngleXMax = 35;
    int HeightMin = 8, HeightMax = 12;
    float InitHeight = 13;
    int CameraAngleY1 = 60, CameraAngleY2 = 300;
    engine::Vector3 centerOffset;
    float Margin = 0.1f;
    std::vector<std::string> layers{"Scene", "Ground", "Player", "PlayerNoShadow"};
    float MoveSpeedMin = 2, MoveSpeedMax = 10;
    float MoveMagnitudeMin = 0.2f, MoveMagnitudeMax = 1;
    float HeightMoveSpeed = 22;
    float FieldOfView = 48, FarClipPlane = 300;

    engine::Ref<engine::Camera> mCamera;
    engine::Ref<engine::Camera> mTempCamera;
    engine::Ref<engine::GameObject> mTempGO;
    float mAngleY = 0;
    float mCameraHeight = 0;
    engine::Vector3 mCenterPosition;
    engine::Vector3 mOffset;
    engine::Vector3 mLastPosition;
    int mCount = 0;
    // A destroyed target reads as an empty slot.
    std::array<engine::Ref<engine::Transform>, kSlots> mTransList;
    std::array<float, kSlots> mRadiusList{};
    std::array<float, kSlots> mHeightList{};

    void CreateCamera() { mCamera = gameObject()->GetComponent<engine::Camera>(); }
    void CreateIdleCamera() { mCamera = gameObject()->GetComponent<engine::Camera>(); }
    void InitCamera();
    // i below 0 empties every slot; 0 to 9 fill slot i; the rest is ignored. The third argument
    // lands in the radius list and the fourth in the height list.
    void SetHeroTransform(int i, engine::Transform* trans, float height, float radius);
    void UpdateCamera(bool moveX, bool moveY, bool moveZ);
    engine::Camera* GetCamera() const { return mCamera.get(); }
    engine::Vector3 GetPosition() const { return transform()->localPosition(); }
    void SetVignette(bool) {}
    void SetBloom(bool) {}

    // The copy takes the settings; its camera, probe and targets are set up anew by the scripts.
    engine::Component* CloneOnto(engine::GameObject& target) const override;

    // Fits mCameraHeight to the targets' extent on the probe's view and puts the probe there.
    void SetTempCameraHeight(const std::array<engine::Ref<engine::Transform>, kSlots>& transList,
                             const std::array<float, kSlots>& radiusList, const std::array<float, kSlots>& heightList);

private:
    // Targets from slot 0 up to the first empty one.
    int TargetCount() const;
    engine::Vector3 ToParentSpace(const engine::Vector3& world) const;
    engine::Vector3 FrameCentre(int count, bool moveX, bool moveY, bool moveZ) const;
    void EaseTowards(const engine::Vector3& target);
};
