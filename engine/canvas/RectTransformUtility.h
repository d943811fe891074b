#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and rectangles of the canvas kit. A null camera means an
// overlay canvas, whose world units are screen pixels.
struct RectTransformUtility {
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace engine
