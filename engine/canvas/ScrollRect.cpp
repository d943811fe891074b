/*
 * Moves a content rectangle inside a view in response to drags, the wheel and its own momentum.
 * Input handlers compute a wanted anchored position, correct it by the distance the content would
 * leave the view's edges uncovered, and write it through one setter that respects the enabled
 * axes. The late update then springs back or coasts, measures the drag velocity and reports
 * movement to listeners. It must record the position last, because the next frame's velocity is
 * measured from that record.
 */
#include "engine/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransformUtility.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Turns an overshoot into a resisted stretch that grows ever more slowly and never reaches the
// view size: 100 past the edge of a 200 view gives 200 * (1 - 1 / 1.275), about 43.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float k = 1 - 1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float& at(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Without a separate viewport, the component's own rectangle serves as the view.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.get()) return view;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::viewBounds() const {
    const RectTransform* view = viewRect();
    return view ? view->rect() : Rect{};
}

Vector2 ScrollRect::clipRegion() const {
    const Rect view = viewBounds();
    return {view.width, view.height};
}

Rect ScrollRect::contentBounds() const {
    const RectTransform* c = content.get();
    const RectTransform* view = viewRect();
    if (c == nullptr || view == nullptr) return {};
    const Rect local = c->rect();
    // The corners go through world space into the view's space, so content and view bounds can be
    // compared directly even when the content is scaled.
    const Vector3 a = view->InverseTransformPoint(c->TransformPoint({local.xMin(), local.yMin(), 0}));
    const Vector3 b = view->InverseTransformPoint(c->TransformPoint({local.xMax(), local.yMax(), 0}));
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector2 ScrollRect::normalizedPosition() const {
    const Rect c = contentBounds();
    const Rect v = viewBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = axis == 0 ? c.xMin() : c.yMin();
        const float vMin = axis == 0 ? v.xMin() : v.yMin();
        const float hidden = (axis == 0 ? c.width - v.width : c.height - v.height);
        // Content from -50 to 250 in a view from 0 to 100 hides 200, which gives 50 / 200 = 0.25.
        // When nothing is hidden there is no range to divide by, so the result is simply 0 or 1.
        at(result, axis) = hidden <= 0 ? (vMin > cMin + 0.001f ? 1.0f : 0.0f) : (vMin - cMin) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const Rect cb = contentBounds();
    const Rect vb = viewBounds();
    const float hidden = axis == 0 ? cb.width - vb.width : cb.height - vb.height;
    // The inverse of the reading above: with 200 hidden and the view starting at 0, a value of
    // 0.25 puts the content's edge at -50.
    const float wantedMin = (axis == 0 ? vb.xMin() : vb.yMin()) - value * hidden;
    const float shift = wantedMin - (axis == 0 ? cb.xMin() : cb.yMin());
    // Tiny shifts are ignored, which also leaves the velocity alone; a real jump below cancels any
    // coasting.
    if (std::abs(shift) <= 0.01f) return;
    Vector2 position = c->anchoredPosition();
    at(position, axis) += shift;
    c->setAnchoredPosition(position);
    velocity = {};
}

void ScrollRect::setNormalizedPosition(const Vector2& position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

// Content smaller than the view keeps to the view's left and top edges.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect c = contentBounds();
    const Rect v = viewBounds();
    if (horizontal) {
        const float lo = c.xMin() + delta.x, hi = c.xMax() + delta.x;
        if (c.width <= v.width) offset.x = v.xMin() - lo;
        else if (lo > v.xMin()) offset.x = v.xMin() - lo;
        else if (hi < v.xMax()) offset.x = v.xMax() - hi;
    }
    if (vertical) {
        const float lo = c.yMin() + delta.y, hi = c.yMax() + delta.y;
        if (c.height <= v.height) offset.y = v.yMax() - hi;
        else if (hi < v.yMax()) offset.y = v.yMax() - hi;
        else if (lo > v.yMin()) offset.y = v.yMin() - lo;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const Vector2 now = c->anchoredPosition();
    // A disabled axis keeps its present value, so callers can compute both axes freely.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->setAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // Pressing on moving content stops it, even if no drag follows.
    if (data.button == InputButton::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    if (data.button != InputButton::Left || !isActiveAndEnabled() || view == nullptr || !content) return;
    // Both the pointer and the content position are recorded, since each drag event is measured
    // from this start.
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, data.pressEventCamera(), pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    if (!dragging_ || data.button != InputButton::Left || view == nullptr || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, data.pressEventCamera(), local)) return;
    // Working from the start of the drag rather than the last event keeps rounding and rubber-band
    // stretch from piling up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge, which is where clamped movement stops.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Rect v = viewBounds();
        // Elastic movement gives part of the overshoot back. The offset points inwards, so
        // subtracting stretches outwards: 20 past the edge of a 100 view shows as about 9.9.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, v.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1;
    // When only one axis scrolls, the stronger movement of the other axis drives it, so a vertical
    // wheel can scroll a horizontal list.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped movement is corrected here; an elastic overshoot is left for the late update to
    // pull back.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::NotifyIfMoved() {
    const RectTransform* c = content.get();
    if (c == nullptr) return;
    const Vector2 now = c->anchoredPosition();
    // The first call only records the position, so listeners hear about later changes and not the
    // initial placement.
    if (notifiedOnce_ && now == prevPosition_) return;
    const bool first = !notifiedOnce_;
    notifiedOnce_ = true;
    prevPosition_ = now;
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    // Unscaled time keeps scrolling alive while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The axes are handled separately, so one can spring back while the other coasts.
            if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float speed = at(velocity, axis);
                at(position, axis) = Mathf::SmoothDamp(at(position, axis), at(position, axis) + at(offset, axis), speed, elasticity,
                                                       Mathf::Infinity, dt);
                if (std::abs(speed) < 1) speed = 0;
                at(velocity, axis) = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.135, a speed of 1000 falls to about 367 in half a second.
                at(velocity, axis) *= std::pow(decelerationRate, dt);
                // Decay alone never reaches zero, so slow movement is cut off to let the content
                // come to rest.
                if (std::abs(at(velocity, axis)) < 1) at(velocity, axis) = 0;
                at(position, axis) += at(velocity, axis) * dt;
            } else {
                at(velocity, axis) = 0;
            }
        }
        // Coasting may have carried the content past an edge, so the new position is clamped
        // before it is written.
        if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // The previous position still holds last frame's value here, because the notification
        // below is what updates it.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths out uneven pointer events: at 0.02 seconds a frame, a fifth of the new
        // velocity is taken in. The result carries on as momentum after release.
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10);
    }
    NotifyIfMoved();
}

Component* ScrollRect::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ScrollRect>();
    // Content and viewport still refer to the source's objects after this copy. Listeners,
    // velocity and drag state are not carried over.
    copy->content = content;
    copy->viewport = viewport;
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->movementType = movementType;
    copy->elasticity = elasticity;
    copy->inertia = inertia;
    copy->decelerationRate = decelerationRate;
    copy->scrollSensitivity = scrollSensitivity;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
