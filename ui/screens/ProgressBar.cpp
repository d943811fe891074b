/*
 * Turns one value from 0 to 1 into the look of the bar's parts. setValue stores it and calls
 * Refresh, which fills the foreground first and hands its scaled width to the thumb and the trail;
 * the marks use the width of the bar's own rectangle instead.
 */
#include "ui/screens/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "ui/screens/ScreenFields.h"

namespace {

engine::RectTransform* rectOf(const engine::Component& component) {
    return dynamic_cast<engine::RectTransform*>(component.transform());
}

float widthOf(const engine::Component& component) {
    const engine::RectTransform* rect = rectOf(component);
    return rect != nullptr ? rect->rect().width : 0;
}

// A part over a whole of no width fills nothing (rather than infinity or NaN).
float share(float part, float whole) { return whole != 0 && std::isfinite(part / whole) ? part / whole : 0; }

void fillHorizontally(engine::Image& image, int origin) {
    image.setType(engine::Image::Type::Filled);
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillOrigin = origin;
}

}  // namespace

void ProgressBar::setValue(float value) {
    // The incoming value is compared before clamping, and a change too small to count skips the
    // whole refresh.
    if (std::abs(static_cast<double>(_value) - static_cast<double>(value)) <= kMinChange) return;
    _value = std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

void ProgressBar::Refresh() {
    engine::Image* foreground = foregrnd.Get(*this);
    float foregroundWidth = 0;
    if (foreground != nullptr) {
        foreground->setFillAmount(_value);
        // The rectangle's width leaves out the object's own scale, so it is multiplied in here.
        foregroundWidth = widthOf(*foreground) * foreground->transform()->localScale().x;
    }
    PlaceThumb(foregroundWidth);
    FillTrail(foregroundWidth);
    FillMarks();
}

// The thumb is cut where it leaves the slot on the left.
void ProgressBar::PlaceThumb(float foregroundWidth) {
    engine::RectTransform* slot = thumbSlot.Get(*this);
    engine::Image* head = thumb.Get(*this);
    if (slot == nullptr || head == nullptr) return;
    fillHorizontally(*head, 1);
    engine::RectTransform* rect = rectOf(*head);
    if (rect != nullptr) {
        // With the pivot on the right edge, the position set next is that of the thumb's right
        // end.
        rect->setPivot({1, 0.5f});
        rect->setAnchoredPosition({thumbOffsetX + foregroundWidth * (_value - 0.5f), 0});
        // The part of the thumb inside the slot, with x counted from the slot's middle. For a
        // foreground and slot of 400, a thumb of 60, offset 14 and value 0.05, x is -166 and the
        // fill 34 / 60, about 0.57.
        head->setFillAmount(share(rect->anchoredPosition().x + slot->rect().width * 0.5f, rect->rect().width));
    }
    head->gameObject()->SetActive((_value >= 0.0099f && _value <= 0.9899f) || noHideThumb);
}

void ProgressBar::FillTrail(float foregroundWidth) {
    engine::Image* trail = trailLight.Get(*this);
    if (trail == nullptr) return;
    fillHorizontally(*trail, -1);
    // Scaled so the trail's lit length matches the foreground's: widths 400 and 500 at value 0.5
    // give 0.4, which is 200 units on both.
    trail->setFillAmount(share(foregroundWidth, widthOf(*trail)) * _value);
}

void ProgressBar::FillMarks() {
    if (fixeds.empty()) return;
    // The head's x from the middle of the bar: a width of 400 at value 0.75 gives 100.
    const float head = widthOf(*this) * (_value - 0.5f);
    for (const auto& ref : fixeds) {
        engine::Image* mark = ref.Get(*this);
        if (mark == nullptr) continue;
        const float width = widthOf(*mark);
        const float left = mark->transform()->localPosition().x - width * 0.5f;
        // With the head at 100, a mark of width 40 at x 90 starts at 70 and fills (100 - 70 - 14)
        // / 40 = 0.4.
        mark->setFillAmount(share(head - left - thumbOffsetX, width));
    }
}

engine::Component* ProgressBar::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
