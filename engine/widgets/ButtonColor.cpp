/*
 * Turns hover and press events into a colour written straight to the target's widget. The handlers
 * choose a state and SetState applies it, using the colour first found on the widget as the normal
 * one.
 */
#include "engine/widgets/ButtonColor.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace engine {

Widget* ButtonColor::targetWidget() const {
    GameObject* target = tweenTarget.get() ? tweenTarget.get() : gameObject();
    return target ? target->GetComponent<Widget>() : nullptr;
}

Color ButtonColor::defaultColor() {
    if (!cached_) {
        if (const Widget* widget = targetWidget()) default_ = widget->color;
        // Set even when no widget was found; default_ then stays white from there on.
        cached_ = true;
    }
    return default_;
}

void ButtonColor::SetState(State state) {
    // Read before any tint is written, or the first tint would be cached as the normal colour.
    const Color normal = defaultColor();
    state_ = state;
    Widget* widget = targetWidget();
    if (widget == nullptr) return;
    switch (state) {
        case State::Normal: widget->color = normal; break;
        case State::Hover: widget->color = hover; break;
        case State::Pressed: widget->color = pressed; break;
        case State::Disabled: widget->color = disabledColor; break;
    }
    widget->MarkAsChanged();
}

void ButtonColor::OnHover(bool isOver) {
    pointerInside_ = isOver;
    if (state_ != State::Disabled) SetState(isOver ? State::Hover : State::Normal);
}

void ButtonColor::OnPress(bool isPressed) {
    if (state_ == State::Disabled) return;
    // A release returns to hover or normal by pointerInside_, which OnHover keeps up to date even
    // while disabled.
    SetState(isPressed ? State::Pressed : (pointerInside_ ? State::Hover : State::Normal));
}


Component* ButtonColor::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ButtonColor>();
    copy->tweenTarget = tweenTarget;
    copy->hover = hover;
    copy->pressed = pressed;
    copy->disabledColor = disabledColor;
    copy->duration = duration;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
