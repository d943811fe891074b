#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class Camera;
class GameObject;

// The widget kit's UI camera: every frame it turns touches (or the mouse, when there are none)
// into widget events on the object under each finger. The object is found by a ray from each
// UI camera, highest camera depth first, against the box colliders on the layers the camera
// sees; among the hits the topmost widget (highest panel depth, then widget depth) wins, and a
// camera that hits anything blocks the cameras below it. A change of screen size is reported
// to `onScreenResize` with the change in width and height.
class WidgetCamera : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(WidgetCamera)
public:
    enum class ClickNotification { None, Always, BasedOnDelta };
    struct TouchRecord {
        int fingerId = 0;
        Vector2 pos;
        Vector2 delta;
        Vector2 totalDelta;
        Ref<GameObject> pressed;
        Ref<GameObject> current;
        Ref<GameObject> dragged;
        bool dragStarted = false;
        ClickNotification clickNotification = ClickNotification::Always;
        float clickTime = 0;
    };

    WidgetCamera();
    ~WidgetCamera() override;

    int eventReceiverMask = -1;
    bool useTouch = true;
    bool useMouse = true;
    float touchDragThreshold = 40;
    float mouseDragThreshold = 4;
    float touchClickThreshold = 40;

    inline static std::function<void(int deltaWidth, int deltaHeight)> onScreenResize;
    inline static const TouchRecord* currentTouch = nullptr;
    inline static Camera* currentCamera = nullptr;
    inline static Vector3 lastWorldPosition;
    inline static Ref<GameObject> hoveredObject;

    Camera* cachedCamera() const;
    // The object under a screen point, and where the ray hit it; null when nothing is there.
    static GameObject* Raycast(const Vector2& screenPoint, Vector3* worldPoint = nullptr);
    // Whether a finger (or the mouse) of any UI camera holds the object pressed.
    static bool IsPressed(const GameObject* object);
    // Delivers a widget event to every live handler on the object.
    template <class F>
    static void Notify(GameObject* object, F&& deliver);

    void Update() override;
    Component* CloneOnto(GameObject& target) const override;

private:
    void ProcessTouch(const Vector2& position, int fingerId, bool began, bool ended, float dragThreshold);
    void CheckScreenSize();
    TouchRecord& Record(int fingerId);

    std::vector<TouchRecord> touches_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool mouseHeld_ = false;
};

}  // namespace engine

#include "engine/widgets/WidgetCamera.inl"
