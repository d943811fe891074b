/*
 * A press stops all motion, drags move the content and build up momentum, and after the release
 * `LateUpdate` glides and springs until the content rests. These moves all end in `MoveRelative`,
 * which shifts the object and its clip offset by opposite amounts. The content's bounds are
 * measured in the panel's own space, so they stay valid while it scrolls and need recomputing when
 * the content itself changes.
 */
#include "engine/widgets/ScrollView.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"

namespace engine {

Panel* ScrollView::panel() const { return gameObject()->GetComponent<Panel>(); }

Bounds ScrollView::bounds() {
    if (!boundsValid_) {
        bounds_ = Widget::CalculateRelativeWidgetBounds(*transform(), transform());
        boundsValid_ = true;
    }
    return bounds_;
}

bool ScrollView::shouldMove() {
    if (!disableDragIfFits) return true;
    const Panel* p = panel();
    if (p == nullptr) return true;
    const Bounds b = bounds();
    const Vector2 view = p->GetViewSize();
    // The 0.01 slack keeps rounding from making content of exactly the view's size draggable.
    return b.size().x > view.x + 0.01f || b.size().y > view.y + 0.01f;
}

Vector3 ScrollView::Constrained(const Vector3& relative) const {
    switch (movement) {
        case Movement::Horizontal: return {relative.x, 0, 0};
        case Movement::Vertical: return {0, relative.y, 0};
        case Movement::Unrestricted: return {relative.x, relative.y, 0};
        case Movement::Custom: return {relative.x * customMovement.x, relative.y * customMovement.y, 0};
    }
    return {};
}

void ScrollView::MoveRelative(const Vector3& relative) {
    transform()->setLocalPosition(transform()->localPosition() + relative);
    // A relative y of 20 raises the object by 20 and lowers the clip offset by 20, so the region
    // stays where it was in the parent's space.
    if (Panel* p = panel()) p->setClipOffset(p->clipOffset() - Vector2{relative.x, relative.y});
    UpdateScrollbars(false);
}

void ScrollView::MoveAbsolute(const Vector3& absolute) {
    const Transform* parent = transform()->parent();
    const Vector3 a = parent ? parent->InverseTransformPoint(absolute) : absolute;
    const Vector3 b = parent ? parent->InverseTransformPoint(Vector3::zero()) : Vector3::zero();
    // Subtracting the converted origin cancels the parent's position and leaves the movement with
    // its rotation and scale applied.
    MoveRelative(a - b);
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    Panel* p = panel();
    if (p == nullptr) return false;
    const Bounds b = bounds();
    Vector3 offset = p->CalculateConstrainOffset(b.min(), b.max());
    offset = Constrained(offset);
    // Compared with a squared length, so content less than 0.1 units out of place is left alone.
    if (offset.sqrMagnitude() <= 0.01f) return false;
    if (instant || !springing_) {
        if (instant) {
            MoveRelative(offset);
            momentum_ = {};
            return true;
        }
        springing_ = true;
    }
    // Half the remaining distance each frame: a spring that settles within a few frames.
    const float dt = Time::unscaledDeltaTime();
    // The share covered is the frame time times 13, capped at 1: about 0.22 at 1/60 s, and the
    // whole distance when no time has passed. A step shorter than 0.01 units is replaced by the
    // full offset, which ends the approach.
    const float step = dt > 0 ? Mathf::Clamp01(dt * 13) : 1;
    const Vector3 move = offset * step;
    MoveRelative(move.sqrMagnitude() < 0.0001f ? offset : move);
    return true;
}

void ScrollView::ResetPosition() {
    InvalidateBounds();
    SetDragAmount(0, 0, false);
    SetDragAmount(0, 0, true);
}

// 0, 0 puts the content's top-left corner at the panel's top-left corner.
void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    Panel* p = panel();
    if (p == nullptr) return;
    const Bounds b = bounds();
    const Vector4 clip = p->finalClipRegion();
    const float hx = clip.z / 2, hy = clip.w / 2;
    // These are the region centres that line its edges up with the content's. Content from 0 to
    // 500 in a 300-wide region gives 150 and 350, so x = 0.5 centres the region on 250. On the
    // locked axis the centre stays put.
    const float left = b.min().x + hx, right = b.max().x - hx;
    const float bottom = b.min().y + hy, top = b.max().y - hy;
    const float cx = movement == Movement::Vertical ? clip.x : Mathf::Lerp(left, right, x);
    const float cy = movement == Movement::Horizontal ? clip.y : Mathf::Lerp(top, bottom, y);
    MoveRelative({clip.x - cx, clip.y - cy, 0});
    if (updateScrollbars) UpdateScrollbars(true);
}

void ScrollView::UpdateScrollbars(bool) { ++scrollbarUpdates_; }

void ScrollView::Press(bool pressed) {
    pressed_ = pressed;
    if (pressed) {
        momentum_ = {};
        springing_ = false;
        InvalidateBounds();
        return;
    }
    if (dragging_) {
        dragging_ = false;
        if (onDragFinished) onDragFinished();
    }
    // Springing starts even after a press without a drag; `LateUpdate` clears it again if the
    // content is already within bounds.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) springing_ = true;
}

void ScrollView::Drag(const Vector2& delta) {
    if (!pressed_ || !shouldMove()) return;
    if (!dragging_) {
        dragging_ = true;
        if (onDragStarted) onDragStarted();
    }
    const Transform* parent = transform()->parent();
    // Turns the world-space delta into the parent's space by moving the parent's origin by it and
    // converting back: under a parent scaled by 2, a delta of 10 becomes 5.
    const Vector3 local = parent ? parent->InverseTransformPoint(parent->TransformPoint(Vector3::zero()) + Vector3{delta.x, delta.y, 0}) -
                                       Vector3::zero()
                                 : Vector3{delta.x, delta.y, 0};
    const Vector3 move = Constrained(local);
    // Half the old momentum is kept, so a steady drag levels off. With an amount of 35, moves of
    // 10 give 3.5, then 5.25, approaching 7.
    momentum_ = momentum_ * 0.5f + move * (momentumAmount * 0.01f);
    MoveRelative(move);
}

void ScrollView::LateUpdate() {
    if (pressed_) return;
    const float dt = Time::unscaledDeltaTime();
    bool movedNow = false;
    if (dragEffect != DragEffect::None && momentum_.sqrMagnitude() > 0.0001f && dt > 0) {
        MoveRelative(momentum_ * (dt * 10));
        // Decay by elapsed time leaves 5% after one second at any frame rate.
        momentum_ = momentum_ * std::pow(0.05f, dt);
        movedNow = true;
        if (onMomentumMove) onMomentumMove();
    } else {
        momentum_ = {};
    }
    if (restrictWithinPanel && springing_ && RestrictWithinBounds(false)) movedNow = true;
    else springing_ = false;
    // Fires once, on the first frame without movement after one that moved. A press returns early
    // and keeps `moving_`, so a glide stopped by hand is reported after the release.
    if (moving_ && !movedNow && onStoppedMoving) onStoppedMoving();
    moving_ = movedNow;
}

ScrollView* DragScrollView::scrollView() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (ScrollView* view = t->gameObject()->GetComponent<ScrollView>()) return view;
    }
    return nullptr;
}

void DragScrollView::OnPress(bool isPressed) {
    if (ScrollView* view = scrollView()) view->Press(isPressed);
}

void DragScrollView::OnDrag(const Vector2& delta) {
    if (ScrollView* view = scrollView()) view->Drag(delta);
}


void ScrollView::CopyScrollViewTo(ScrollView& copy) const {
    // Settings alone are copied: the callbacks, momentum and press state stay behind, so the copy
    // starts at rest.
    copy.movement = movement;
    copy.dragEffect = dragEffect;
    copy.restrictWithinPanel = restrictWithinPanel;
    copy.disableDragIfFits = disableDragIfFits;
    copy.momentumAmount = momentumAmount;
    copy.customMovement = customMovement;
    copy.setEnabled(enabled());
}

Component* ScrollView::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ScrollView>();
    CopyScrollViewTo(*copy);
    return copy;
}

Component* DragScrollView::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<DragScrollView>();
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
