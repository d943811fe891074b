#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// What the widget kit's touch dispatch tells the components of the object a touch is on.
class WidgetEventHandler {
public:
    virtual ~WidgetEventHandler() = default;
    virtual void OnHover(bool /*isOver*/) {}
    virtual void OnPress(bool /*isPressed*/) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnSelect(bool /*selected*/) {}
    virtual void OnDragStart() {}
    virtual void OnDrag(const Vector2& /*delta*/) {}
    virtual void OnDragOver(GameObject* /*dragged*/) {}
    virtual void OnDragOut(GameObject* /*dragged*/) {}
    virtual void OnDragEnd() {}
    virtual void OnDrop(GameObject* /*dragged*/) {}
    virtual void OnScroll(float /*delta*/) {}
    virtual void OnSubmit() {}
};

// A named message of the widget kit, as a button sends one to a target object.
class WidgetMessageReceiver {
public:
    virtual ~WidgetMessageReceiver() = default;
    virtual void OnWidgetMessage(const std::string& function, GameObject* sender) = 0;
};

}  // namespace engine
