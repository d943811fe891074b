#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

// A viewpoint onto the scene. It renders nothing; it converts between world, viewport and
// screen points the way the framework's UI, touch and battle code expect. The camera looks
// along its forward axis (+z in its own space); a screen point's z is the distance in front of it.
class Camera : public Behaviour {
    ENGINE_COMPONENT_TYPE(Camera)
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float orthographicSize = 5;   // half the view height in world units
    float fieldOfView = 60;       // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};        // the viewport, as fractions of the screen
    float depth = 0;              // draw order among cameras: higher draws later, on top
    int cullingMask = -1;         // layers the camera sees
    Color backgroundColor{0, 0, 0, 0};
    // Extra textures the camera renders for the shaders: a set of DepthTextureMode flags.
    int depthTextureMode = 0;

    // The enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    // The same into the caller's list, so a frame loop reuses its storage.
    static void GetAllCameras(std::vector<Camera*>& cameras);

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point (x, y; z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Takes every setting of the other camera (its render data's too, when it has some), and its
    // world position and rotation.
    void CopyFrom(const Camera& other);

    Component* CloneOnto(GameObject& target) const override;

private:
    void CopySettingsFrom(const Camera& other);
    // Half the view's width and height at distance d in front of the camera.
    Vector2 halfExtentsAt(float d) const;
    Vector3 toCamera(const Vector3& world) const;
    Vector3 fromCamera(const Vector3& local) const;
};

}  // namespace engine
