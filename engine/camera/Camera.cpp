/*
 * Keeps the list of cameras and converts points between world, viewport and screen space. A world
 * point is first moved into camera space, then divided by the view's extents to get viewport
 * fractions, then scaled by the pixel rectangle; the way back runs the same steps in reverse.
 * Nothing is cached, so a changed setting or screen size counts from the next call.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"

namespace engine {

// Cameras are listed from construction to destruction, whether enabled or not, so the queries
// below must filter them.
Camera::Camera() { LiveList<Camera>::Add(this); }

Camera::~Camera() { LiveList<Camera>::Remove(this); }

// When several enabled cameras carry the tag, the first in list order wins.
Camera* Camera::main() {
    for (Camera* camera : LiveList<Camera>::Items()) {
        if (camera->isLiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live;
    GetAllCameras(live);
    return live;
}

void Camera::GetAllCameras(std::vector<Camera*>& cameras) {
    cameras.clear();
    for (Camera* camera : LiveList<Camera>::Items()) {
        if (camera->isLiveAndEnabled()) cameras.push_back(camera);
    }
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // A right-half viewport {0.5, 0, 0.5, 1} on a 1920 by 1080 screen gives x 960, width 960 and
    // height 1080.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Vector2 Camera::halfExtentsAt(float d) const {
    const float halfHeight =
        orthographic ? orthographicSize : d * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

// Camera space ignores the transform's scale, as a view matrix does.
Vector3 Camera::toCamera(const Vector3& world) const {
    const Transform* t = transform();
    // The position is subtracted before the rotation is undone; fromCamera applies the two in the
    // opposite order.
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::fromCamera(const Vector3& local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = toCamera(world);
    // A point at the camera's own plane has no perspective projection; keep it finite.
    const float d = orthographic || std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    // Extents use the absolute distance and the sign is applied separately, so a perspective point
    // behind the camera comes out mirrored. With a 90 degree view and aspect 1, local (1, 0, 2)
    // gives x = 0.75 and (1, 0, -2) gives 0.25. The returned z stays the real depth, so callers
    // can tell the two apart.
    const Vector2 half = halfExtentsAt(orthographic ? 1.0f : std::abs(d));
    const float sign = orthographic || d > 0 ? 1.0f : -1.0f;
    return {0.5f + sign * local.x / (2 * half.x), 0.5f + sign * local.y / (2 * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The viewport point's z is the distance to unproject at; in perspective a z of 0 collapses
    // every point onto the camera's position.
    const Vector2 half = halfExtentsAt(viewport.z);
    const Vector3 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
    return fromCamera(local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    // Needs a viewport with non-zero width and height.
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->forward());
    // Perspective rays fan out from the camera's position, so the near plane must be above zero
    // for the direction to have a length.
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// CopyFrom and CloneOnto both rely on this list, so a new camera setting has to be added here.
void Camera::CopySettingsFrom(const Camera& other) {
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    rect = other.rect;
    depth = other.depth;
    cullingMask = other.cullingMask;
    backgroundColor = other.backgroundColor;
    depthTextureMode = other.depthTextureMode;
}

void Camera::CopyFrom(const Camera& other) {
    if (&other == this) return;
    CopySettingsFrom(other);
    // When the other camera has no render data, this camera's own is left as it is.
    if (const auto* data = other.gameObject()->GetComponent<CameraRenderData>()) CameraRenderData::Of(*this).CopySettingsFrom(*data);
    transform()->setPosition(other.transform()->position());
    transform()->setRotation(other.transform()->rotation());
}

Component* Camera::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Camera>();
    copy->CopySettingsFrom(*this);
    // The enabled state is not among the copied settings: a clone takes it here, while CopyFrom
    // leaves it alone.
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
