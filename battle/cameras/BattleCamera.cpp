/*
 * Frames a group of targets by measuring with a hidden probe camera and easing the real camera
 * after it. CreateCamera or CreateIdleCamera must set mCamera before InitCamera, which builds the
 * probe from it. Each UpdateCamera then finds the group's centre in the probe's view, puts the
 * probe behind that centre, refits the distance and moves the real camera one step.
 * mCenterPosition and mCameraHeight carry the result between these steps.
 */
#include "battle/cameras/BattleCamera.h"

#include <algorithm>

#include "battle/cameras/FollowStep.h"
#include "battle/cameras/SharedCameraFields.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/pipeline/CameraRenderData.h"

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// A new target this close to the last accepted one is ignored (a distance of its square root).
constexpr float kDeadBandSqr = 0.2f;

}  // namespace

void BattleCamera::InitCamera() {
    mCameraHeight = InitHeight;
    mCenterPosition = Vector3::zero();
    // A repeated call resets the height and centre but keeps the existing probe. Without mCamera
    // no probe is made, and UpdateCamera then returns at once.
    if (mTempCamera || !mCamera) return;
    Transform* parent = transform()->parent();
    GameObject* probe = GameObject::Create(kProbeName, parent);
    auto* camera = probe->AddComponent<Camera>();
    probe->transform()->setLocalPosition(transform()->localPosition());
    probe->transform()->setLocalRotation(transform()->localRotation());
    camera->CopyFrom(*mCamera);
    // These overrides must follow CopyFrom, which would otherwise replace them. The probe exists
    // for its projection only, so it draws no layers, clears nothing and stays inactive.
    camera->cullingMask = 0;
    engine::CameraRenderData& data = engine::CameraRenderData::Of(*camera);
    data.allowHDR = false;
    data.clearFlags = engine::CameraClearFlags::Nothing;
    probe->SetActive(false);
    mTempGO = probe;
    mTempCamera = camera;
}

void BattleCamera::SetHeroTransform(int i, Transform* trans, float height, float radius) {
    // With slot 0 empty, UpdateCamera returns early and the camera holds its place until targets
    // are set again.
    if (i < 0) {
        mTransList.fill(nullptr);
        mRadiusList.fill(0);
        mHeightList.fill(0);
        return;
    }
    if (i >= kSlots) return;
    mTransList[static_cast<std::size_t>(i)] = trans;
    mRadiusList[static_cast<std::size_t>(i)] = height;
    mHeightList[static_cast<std::size_t>(i)] = radius;
}

// A gap ends the count: with slots 0, 1 and 3 filled the result is 2, and slot 3 is not framed.
int BattleCamera::TargetCount() const {
    int count = 0;
    while (count < kSlots && mTransList[static_cast<std::size_t>(count)]) ++count;
    return count;
}

Vector3 BattleCamera::ToParentSpace(const Vector3& world) const {
    const Transform* parent = transform()->parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

// Works in the probe's viewport space and needs a count of at least 1. An axis that is switched
// off takes the last target's coordinate instead of the middle: for x values 0.2, 0.8 and 0.3,
// moveX gives 0.5, and without it 0.3.
Vector3 BattleCamera::FrameCentre(int count, bool moveX, bool moveY, bool moveZ) const {
    Vector3 low{engine::Mathf::Infinity, engine::Mathf::Infinity, engine::Mathf::Infinity};
    Vector3 high = -low;
    Vector3 last;
    for (int i = 0; i < count; ++i) {
        last = mTempCamera->WorldToViewportPoint(mTransList[static_cast<std::size_t>(i)]->position());
        low = Vector3::Min(low, last);
        high = Vector3::Max(high, last);
    }
    const Vector3 mid = (low + high) * 0.5f;
    const Vector3 centre{moveX ? mid.x : last.x, moveY ? mid.y : last.y, moveZ ? mid.z : last.z};
    return centre + centerOffset;
}

void BattleCamera::UpdateCamera(bool moveX, bool moveY, bool moveZ) {
    const int count = TargetCount();
    if (count == 0 || !mTempCamera || !mCamera) return;
    mOffset = FrameCentre(count, moveX, moveY, moveZ);
    mCenterPosition = ToParentSpace(mTempCamera->ViewportToWorldPoint(mOffset));
    Transform* probe = mTempCamera->transform();
    // The probe has to stand behind the new centre before the fit, which measures the targets
    // through it.
    probe->setLocalPosition(mCenterPosition + probe->localRotation() * Vector3::back() * mCameraHeight);
    mCount = 0;
    SetTempCameraHeight(mTransList, mRadiusList, mHeightList);
    Vector3 target = probe->localPosition();
    // The comparison is with the last accepted target and not the previous frame's, so a slow
    // drift adds up until it counts. A shift of 0.4 gives 0.16 and is ignored; 0.5 gives 0.25 and
    // is accepted. Easing goes on either way, so a move already begun is finished.
    if ((target - mLastPosition).sqrMagnitude() < kDeadBandSqr) {
        target = mLastPosition;
    } else {
        mLastPosition = target;
    }
    EaseTowards(target);
}

void BattleCamera::EaseTowards(const Vector3& target) {
    const FollowSpeeds speeds{MoveMagnitudeMin, MoveMagnitudeMax, MoveSpeedMin, MoveSpeedMax};
    transform()->setLocalPosition(FollowStep(transform()->localPosition(), target, speeds));
}

void BattleCamera::SetTempCameraHeight(const std::array<engine::Ref<Transform>, kSlots>& transList,
                                       const std::array<float, kSlots>& radiusList,
                                       const std::array<float, kSlots>& heightList) {
    // The heights are whole numbers, so equal bounds also end here, leaving the height and the
    // probe as they were.
    if (HeightMax < HeightMin + 0.1f || !mTempCamera || !mCamera) return;
    ++mCount;
    float minX = 1, minY = 1, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < transList.size() && transList[i]; ++i) {
        const Vector3 p = transList[i]->position();
        const float r = radiusList[i];
        const float h = heightList[i];
        for (const Vector3& corner : {Vector3{p.x + r, p.y, p.z}, Vector3{p.x - r, p.y, p.z},
                                      Vector3{p.x + r, p.y + h, p.z}, Vector3{p.x - r, p.y + h, p.z}}) {
            const Vector3 v = mTempCamera->WorldToViewportPoint(corner);
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    // Twice the largest distance from the view's middle: 1 means the group just touches an edge,
    // and more means it spills over.
    const float extent = 2 * std::max({0.5f - minX, maxX - 0.5f, maxY - 0.5f, 0.5f - minY});
    // The fit aims at an extent of 1 - Margin / 2; a Margin of 2 or more leaves no such aim, and
    // the distance then goes straight to the bound it moves towards.
    const float aim = 1 - Margin / 2;
    // Between 1 - Margin and 1 nothing changes, which keeps the distance from flickering. With
    // Margin 0.1 the aim is 0.95: an extent of 1.14 at height 10 grows to 1.14 / 0.95 * 10 = 12,
    // and 0.76 at height 12 shrinks to 9.6.
    const bool grow = extent > 1 && mCameraHeight < HeightMax;
    const bool shrink = !grow && extent < 1 - Margin && mCameraHeight > HeightMin;
    if (grow || shrink) {
        if (aim > 0) {
            mCameraHeight = extent / aim * mCameraHeight;
        } else {
            mCameraHeight = grow ? static_cast<float>(HeightMax) : static_cast<float>(HeightMin);
        }
    }
    // The clamp also runs when the fit changed nothing, so an InitHeight of 13 drops to a
    // HeightMax of 12 on the first pass.
    mCameraHeight = engine::Mathf::Clamp(mCameraHeight, static_cast<float>(HeightMin), static_cast<float>(HeightMax));
    mTempCamera->transform()->setLocalPosition(mCenterPosition +
                                               mCamera->transform()->localRotation() * Vector3::back() * mCameraHeight);
}

engine::Component* BattleCamera::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<BattleCamera>();
    copy->setEnabled(enabled());
    copy->InitHeight = InitHeight;
    copy->centerOffset = centerOffset;
    CopySharedCameraFields(*this, *copy);
    return copy;
}
