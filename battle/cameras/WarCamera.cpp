/*
 * Frames a whole battlefield from one side, looking down at the ground. CreateCamera adds the
 * camera, and InitCamera sets the heading, height and first position. Each UpdateCamera then moves
 * mCenterPosition over the ground, fits the height and adds any shake. The position is derived
 * from mCenterPosition, mCameraHeight and the rotation, so code that changes one of them has to
 * place the camera again.
 */
#include "battle/cameras/WarCamera.h"

#include <algorithm>
#include <cmath>

#include "battle/cameras/FollowStep.h"
#include "battle/cameras/SharedCameraFields.h"
#include "battle/crowds/SheetAnimInfo.h"
#include "core/VQRUtils.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/Time.h"

using engine::Camera;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Below this a tangent counts as zero: a heading along the x axis has no share to add.
constexpr float kFlatTangent = 1e-6f;

float tanDeg(float degrees) { return std::tan(degrees * Mathf::Deg2Rad); }
float cosDeg(float degrees) { return std::cos(degrees * Mathf::Deg2Rad); }

}  // namespace

void WarCamera::CreateCamera() {
    Camera* camera = gameObject()->AddComponent<Camera>();
    engine::CameraRenderData& data = engine::CameraRenderData::Of(*camera);
    data.clearFlags = engine::CameraClearFlags::Depth;
    int mask = 0;
    // The mask is the union of the named layers; an empty list leaves it 0 and the camera draws
    // nothing.
    for (const std::string& layer : layers) mask |= engine::LayerMask::GetMask(layer);
    camera->cullingMask = mask;
    camera->orthographic = false;
    camera->fieldOfView = FieldOfView;
    camera->nearClipPlane = 1;
    camera->farClipPlane = FarClipPlane;
    data.allowHDR = false;
    data.allowMSAA = false;
    camera->depth = -1;
    mCamera = camera;
}

// Euler angles may be reported from 0 to 360, so an upward tilt of 350 is turned into -10.
float WarCamera::Pitch() const {
    float pitch = transform()->localEulerAngles().x;
    return pitch > 180 ? pitch - 360 : pitch;
}

// Backs away along the view until the camera is mCameraHeight above the centre: height 10 at pitch
// 30 needs 10 / 0.5 = 20. The rotation must already hold this pitch, and a pitch of 0 would divide
// by zero.
void WarCamera::PlaceOverCentre(float pitch) {
    const float along = mCameraHeight / std::sin(pitch * Mathf::Deg2Rad);
    transform()->setLocalPosition(mCenterPosition + transform()->localRotation() * Vector3::back() * along);
}

void WarCamera::InitCamera(Targets targets, bool isWeSide) {
    mCameraHeight = static_cast<float>(HeightMax);
    mAngleY = static_cast<float>(isWeSide ? CameraAngleY1 : CameraAngleY2);
    const float pitch = static_cast<float>(AngleXMax);
    transform()->setLocalRotation(Quaternion::Euler(pitch, mAngleY, 0));
    // Without targets the height and rotation are still reset, but the position and centre stay.
    if (targets.empty()) return;
    Vector3 sum;
    float minX = 99999, maxX = -99999;
    for (const Transform* target : targets) {
        const Vector3 p = target->localPosition();
        sum = sum + p;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    mCenterPosition = sum * (1.0f / static_cast<float>(targets.size()));
    PlaceOverCentre(pitch);
    SideCorrection(minX, maxX, isWeSide);
}

// Shifts the camera along x so the group sits in the part of the view the side looks into. The
// share for the heading is added to y, the height, as the framing has always done.
void WarCamera::SideCorrection(float minX, float maxX, bool isWeSide) {
    // alpha and beta are the angles from straight down to the near and far edges of the view. With
    // a half field of view of 24 and a pitch of 35 they are 31 and 79, so the view covers the
    // ground from 0.6 to 5.1 heights ahead. The half angle must stay below the pitch, or the far
    // edge reaches the horizon and has no ground distance.
    const float h = mCameraHeight;
    const float halfFov = mCamera ? mCamera->fieldOfView / 2 : FieldOfView / 2;
    const float pitch = static_cast<float>(AngleXMax);
    const float alpha = 90 - (halfFov + pitch);
    const float beta = halfFov - pitch + 90;
    const float nearX = tanDeg(alpha) * h;
    const float farX = tanDeg(beta) * h;
    // The height cancels out, so k depends on the angles alone: about 0.64 for 31 and 79 degrees.
    const float k = (h / cosDeg(beta) - h / cosDeg(alpha)) / (h / cosDeg(alpha) + h / cosDeg(beta));
    const Vector3 position = transform()->localPosition();
    const float headingTan = tanDeg(mAngleY);
    float dx = 0, share = 0;
    // m is the camera x at which the middle of the visible strip meets the middle of the group.
    // The other side looks towards negative x, so its signs are mirrored.
    if (isWeSide) {
        const float m = (maxX + minX - nearX - farX) / 2;
        share = k * std::abs(minX - (nearX + m));
        dx = m + share - position.x;
    } else {
        const float m = (maxX + minX + nearX + farX) / 2;
        share = k * std::abs(m - nearX - maxX);
        dx = m - share - position.x;
        share = -share;
    }
    const float dy = std::abs(headingTan) < kFlatTangent ? 0.0f : share / headingTan;
    // The centre moves along with the camera; otherwise the next PlaceOverCentre would undo the
    // shift.
    mCenterPosition.x += dx;
    mCenterPosition.y += dy;
    transform()->setLocalPosition({position.x + dx, position.y + dy, position.z});
}

void WarCamera::UpdateCamera(Targets targets) {
    if (!targets.empty() && mCamera) {
        FollowGround(targets);
        FitHeight(targets);
    }
    // Shaking comes last because FollowGround rebuilds the position and would wipe it out. For the
    // same reason the offsets do not build up while there are targets.
    StepShake();
}

// Averages the targets on the screen, not in the world, and follows the ground point under that
// average. The pitch is read back from the transform, as FitHeight sets it only later in the
// frame.
void WarCamera::FollowGround(Targets targets) {
    Vector3 screen;
    for (const Transform* target : targets) screen = screen + mCamera->WorldToScreenPoint(target->position());
    screen = screen * (1.0f / static_cast<float>(targets.size()));
    const engine::Ray ray = mCamera->ScreenPointToRay(screen);
    const Vector3 ground = VQRUtils::Tracing(ray.direction, ray.origin);
    mCenterPosition = FollowStep(mCenterPosition, ground, {MoveMagnitudeMin, MoveMagnitudeMax, MoveSpeedMin, MoveSpeedMax});
    PlaceOverCentre(Pitch());
}

void WarCamera::FitHeight(Targets targets) {
    float minX = 0.5f, maxX = 0.5f, minY = 0.5f, maxY = 0.5f;
    for (const Transform* target : targets) {
        const Vector3 v = mCamera->WorldToViewportPoint(target->position());
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // e is zero when the farthest target is 1 / (2 * Margin) from the view's middle, so a larger
    // Margin keeps more room. With Margin 1.25 that is 0.4; a target at the edge, 0.5 away, gives
    // 0.25, and with HeightMoveSpeed 20 the camera rises 5 units per second.
    const float e = 2 * Margin *
                        std::max({std::abs(0.5f - minX), std::abs(0.5f - maxX), std::abs(0.5f - maxY),
                                  std::abs(0.5f - minY)}) -
                    1;
    if (std::abs(e) <= 0.01f) return;
    if (mCameraHeight >= HeightMin) {
        mCameraHeight += e * engine::Time::smoothDeltaTime() * HeightMoveSpeed;
        mCameraHeight = Mathf::Clamp(mCameraHeight, static_cast<float>(HeightMin), static_cast<float>(HeightMax));
    }
    // The camera looks down more steeply as it rises: with heights 8 to 12 and angles 25 to 35,
    // height 10 gives 30. The new pitch and height both call for placing it again.
    const float pitch =
        VQRUtils::LinearInterpokation(static_cast<float>(HeightMin), static_cast<float>(HeightMax),
                                      static_cast<float>(AngleXMin), static_cast<float>(AngleXMax), mCameraHeight, true);
    transform()->setLocalRotation(Quaternion::Euler(pitch, mAngleY, 0));
    PlaceOverCentre(pitch);
}

// A repeated true restarts the full time, and false ends the shake at the next step.
void WarCamera::Shake(bool value) {
    mShaking = value;
    if (value) mShakingTimer = kShakeSeconds;
}

void WarCamera::StepShake() {
    if (!mShaking) return;
    mShakingTimer -= engine::Time::deltaTime();
    if (mShakingTimer <= 0) {
        mShaking = false;
        return;
    }
    // Noise from 0 to 1 becomes an offset from 1 to -1 along the camera's own up axis; 0.25 moves
    // it up by 0.5.
    const float n = Mathf::PerlinNoise(engine::Time::time() * 100, 0);
    transform()->setLocalPosition(transform()->localPosition() + transform()->localRotation() * Vector3{0, 1 - 2 * n, 0});
}

// The meshes are reached through a shared instance, so the end of any WarCamera, clones included,
// destroys them for other users too.
void WarCamera::OnDestroy() { SheetAnimInfo::Instance().DestroyAllMeshes(); }

// The copy has no camera yet: it needs its own CreateCamera and InitCamera.
engine::Component* WarCamera::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<WarCamera>();
    copy->setEnabled(enabled());
    copy->InitOffset = InitOffset;
    CopySharedCameraFields(*this, *copy);
    return copy;
}
