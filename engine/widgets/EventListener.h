#pragma once
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

// The per-object set of callbacks the scripts fill for the widget kit's touch events. Each
// callback gets the object first. A click runs `onGuideClick` first, then `onClick`, each only
// while the object's collider is enabled.
class EventListener : public Behaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(EventListener)
public:
    using ObjectCallback = std::function<void(GameObject*)>;
    using BoolCallback = std::function<void(GameObject*, bool)>;

    ObjectCallback onSubmit;
    ObjectCallback onClick;
    ObjectCallback onGuideClick;
    ObjectCallback onDoubleClick;
    BoolCallback onHover;
    BoolCallback onPress;
    BoolCallback onSelect;
    std::function<void(GameObject*, float)> onScroll;
    ObjectCallback onDragStart;
    std::function<void(GameObject*, Vector2)> onDrag;
    ObjectCallback onDragOver;
    ObjectCallback onDragOut;
    ObjectCallback onDragEnd;
    std::function<void(GameObject*, GameObject*)> onDrop;

    // The object's listener, added when it has none.
    static EventListener* Get(GameObject& object);

    void OnSubmit() override;
    void OnClick() override;
    void OnDoubleClick() override;
    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnSelect(bool selected) override;
    void OnScroll(float delta) override;
    void OnDragStart() override;
    void OnDrag(const Vector2& delta) override;
    void OnDragOver(GameObject* dragged) override;
    void OnDragOut(GameObject* dragged) override;
    void OnDragEnd() override;
    void OnDrop(GameObject* dragged) override;
    // A copy answers the same events; the scripts' callbacks are not copied.
    Component* CloneOnto(GameObject& target) const override;

protected:
    void HandleDestroy() override;

private:
    bool colliderEnabled() const;
};

}  // namespace engine
