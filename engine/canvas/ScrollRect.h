#pragma once
#include "engine/canvas/KitEvent.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class RectTransform;

// A viewport over a larger content rectangle, moved by dragging and the scroll wheel. After a
// drag the content glides on (inertia) and, when elastic, springs back inside the viewport.
// `onValueChanged` reports the normalised position whenever the content moved.
class ScrollRect : public ScriptBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    ENGINE_COMPONENT_TYPE(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Vector2 velocity;
    KitEvent<Vector2> onValueChanged;

    // 0 at the left or bottom end, 1 at the right or top end.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetNormalizedPosition(float value, int axis);
    bool dragging() const { return dragging_; }
    // The size of the viewport rectangle: what the content is seen through.
    Vector2 clipRegion() const;
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void LateUpdate() override;
    Component* CloneOnto(GameObject& target) const override;

protected:
    // Content and view rectangles in the view's space.
    Rect contentBounds() const;
    Rect viewBounds() const;
    RectTransform* viewRect() const;
    // How far the content would have to move to lie within the view (zero when it does).
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void NotifyIfMoved();

private:
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool dragging_ = false;
    bool notifiedOnce_ = false;
};

}  // namespace engine
