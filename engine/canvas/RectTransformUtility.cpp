/*
 * Converts between screen points and points on a rectangle by casting a ray through the screen
 * point and meeting it with the rectangle's plane. The world version solves this in world space,
 * the local version in the rectangle's own space, and the containment test builds on the local
 * one. When the ray misses the plane, the functions return false and leave the output argument
 * untouched.
 */
#include "engine/canvas/RectTransformUtility.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& world) {
    // Without a camera the ray runs straight along +z from far in front, so the screen x and y
    // carry over as world x and y.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray({screenPoint.x, screenPoint.y, -1e6f}, {0, 0, 1});
    const Vector3 normal = rect.rotation() * Vector3::back();
    const float facing = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::abs(facing) < 1e-9f) return false;
    // The normal's sign cancels out: a plane at z = 0 seen from z = -1e6 gives a distance of 1e6
    // whichever way it faces.
    const float distance = Vector3::Dot(rect.position() - ray.origin, normal) / facing;
    if (distance < 0) return false;
    world = ray.GetPoint(distance);
    return true;
}

// Solved in the rectangle's own space, where its plane is z = 0: one walk up the hierarchy.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& local) {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray({screenPoint.x, screenPoint.y, -1e6f}, {0, 0, 1});
    const Matrix4x4 toLocal = rect.worldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    if (std::abs(direction.z) < 1e-12f) return false;
    const float t = -origin.z / direction.z;
    // A negative parameter puts the plane behind the ray's origin.
    if (t < 0) return false;
    local = Vector2{origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.rect();
    // All four edges count as inside, so a point on the border shared by two rectangles hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera == nullptr) return {world.x, world.y};
    return camera->WorldToScreenPoint(world);
}

}  // namespace engine
