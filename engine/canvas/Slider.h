/*
 * Declares a range control whose callers change the value through Set, with the `notify` flag
 * deciding whether listeners hear of it. Orientation is not cached: axis and reversed work it out
 * from `direction` on each call, and both the drawing and the pointer code use them, so the two
 * agree on which end is the minimum.
 */
#pragma once
#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Selectable.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider's own
// rectangle; the fill and the handle follow the value through their anchors.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
    ENGINE_COMPONENT_TYPE(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Receives the value after clamping and rounding, not the one that was requested.
    KitEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    void setMinValue(float value);
    float maxValue() const { return max_; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    void setValue(float value) { Set(value, true); }
    // For mirroring outside state into the slider: the fill and handle still move, but no listener
    // runs.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void setNormalizedValue(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Lets dragging start with the first movement, so small adjustments are not swallowed by the
    // threshold.
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    Component* CloneOnto(GameObject& target) const override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    // True when the minimum lies at the right or top, where a fraction measured from the left or
    // bottom must be flipped.
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    // 0 selects x and width, 1 selects y and height.
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
