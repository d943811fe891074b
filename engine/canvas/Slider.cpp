/*
 * Turns presses and drags into a value and shows that value by moving anchors. Pointer input
 * becomes a 0-1 fraction in UpdateDrag, is mapped onto the range, and reaches Set, as the public
 * setters do. Set clamps, stores, updates the fill and handle, and then notifies.
 */
#include "engine/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransformUtility.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

float Slider::ClampValue(float value) const {
    // The limits are sorted first because std::clamp is undefined when the lower bound exceeds the
    // upper, which can happen while the two are being set one after the other.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::setMinValue(float value) {
    min_ = value;
    Set(value_, true);
}

void Slider::setMaxValue(float value) {
    max_ = value;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

// An empty range has no meaningful fraction, so it reads as 0.
float Slider::normalizedValue() const { return min_ == max_ ? 0 : Mathf::InverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float value) { setValue(Mathf::Lerp(min_, max_, value)); }

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Also ends recursion when a listener sets the value it was just given.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    // Invoked last, so a listener sees the new value and the moved anchors.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The fill grows from the end where the value is smallest: at t = 0.25 it spans 0 to 0.25,
        // or 0.75 to 1 when reversed.
        if (reversed()) (a == 0 ? lo.x : lo.y) = 1 - t;
        else (a == 0 ? hi.x : hi.y) = t;
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors get this same point along the axis, while across it they keep the full 0 to
        // 1 span.
        const float at = reversed() ? 1 - t : t;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    Vector2 local;
    if (rect == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera(), local))
        return;
    const Rect r = rect->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Measured from the rectangle's edge, since the local origin need not lie there: with r.x =
    // -100, width 200 and local.x = -50, t is 0.25. Points beyond the ends clamp to 0 or 1.
    float t = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (reversed()) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable() || data.button != InputButton::Left) return;
    // Selection comes before the value changes, so the slider has asked to be selected by the time
    // listeners run.
    Selectable::OnPointerDown(data);
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable() || data.button != InputButton::Left) return;
    UpdateDrag(data);
}

Component* Slider::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Slider>();
    CopySelectableTo(*copy);
    copy->fillRect = fillRect;
    copy->handleRect = handleRect;
    copy->direction = direction;
    copy->min_ = min_;
    copy->max_ = max_;
    copy->wholeNumbers_ = wholeNumbers_;
    // Assigned directly, without clamping or notifying, since the source's value was already
    // settled against the same limits.
    copy->value_ = value_;
    return copy;
}

}  // namespace engine
