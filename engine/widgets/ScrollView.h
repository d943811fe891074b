#pragma once
#include <functional>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

class Panel;

// Moves a clipping panel's content: the panel's object moves and its clip offset moves the
// other way, so the view stays put while the content scrolls. Drags come from the
// drag-scroll components on the content; after a drag the content glides and, with
// `restrictWithinPanel`, springs back inside the panel.
class ScrollView : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ScrollView)
public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 35;
    Vector2 customMovement{1, 0};

    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    std::function<void()> onMomentumMove;
    std::function<void()> onStoppedMoving;

    Panel* panel() const;
    bool isDragging() const { return dragging_; }
    Vector3 currentMomentum() const { return momentum_; }
    int scrollbarUpdates() const { return scrollbarUpdates_; }
    // The content's bounds in the panel's space (recomputed after `InvalidateBounds`).
    Bounds bounds();
    void InvalidateBounds() { boundsValid_ = false; }
    bool shouldMove();

    // Moves the content by `relative` in the panel's space.
    virtual void MoveRelative(const Vector3& relative);
    void MoveAbsolute(const Vector3& absolute);
    // Springs (or, with `instant`, jumps) the content back inside the panel; true when it moved.
    bool RestrictWithinBounds(bool instant);
    void ResetPosition();
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void UpdateScrollbars(bool immediate);
    void DisableSpring() { springing_ = false; }

    void Press(bool pressed);
    void Drag(const Vector2& delta);

    void LateUpdate() override;
    Component* CloneOnto(GameObject& target) const override;

protected:
    void CopyScrollViewTo(ScrollView& copy) const;

private:
    Vector3 Constrained(const Vector3& relative) const;
    Bounds bounds_;
    bool boundsValid_ = false;
    bool dragging_ = false;
    bool pressed_ = false;
    bool springing_ = false;
    bool moving_ = false;
    int scrollbarUpdates_ = 0;
    Vector3 momentum_;
};

// Put on content widgets: their drags scroll the scroll view above them.
class DragScrollView : public ScriptBehaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(DragScrollView)
public:
    ScrollView* scrollView() const;
    void OnPress(bool isPressed) override;
    void OnDrag(const Vector2& delta) override;
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
