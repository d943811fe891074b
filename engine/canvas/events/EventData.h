#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;

// One hit of a raycaster: the object, and what the event system sorts hits by.
struct RaycastResult {
    Ref<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0;
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return module != nullptr && gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const { return eventSystem_; }
    bool used = false;
    void Use() { used = true; }

private:
    EventSystem* eventSystem_;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (a finger or a mouse button) as the input module tracks it across frames.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    // The camera of the raycaster that found the press or the current object.
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
};

}  // namespace engine
