/*
 * Guards clicks with the button's own flag and publishes the clicked button in `current` while
 * listeners run; switching that flag also switches the object's collider and colour state.
 */
#include "engine/widgets/WidgetButton.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"

namespace engine {

void WidgetButton::setIsEnabled(bool on) {
    isEnabled_ = on;
    if (Collider* collider = gameObject()->GetComponent<Collider>()) collider->enabled = on;
    SetState(on ? State::Normal : State::Disabled);
}

void WidgetButton::SetText(const std::string& text, bool style) {
    Label* label = gameObject()->GetComponentInChildren<Label>(true);
    if (label == nullptr) return;
    label->setText(text);
    if (style) {
        label->effectStyle = Label::Effect::Shadow;
        label->effectDistance = {3, 3};
        label->MarkAsChanged();
    }
}

void WidgetButton::OnClick() {
    if (!isEnabled_ || !isActiveAndEnabled()) return;
    // Kept so that a listener which clicks another button finds this one back in `current`
    // afterwards.
    WidgetButton* previous = current;
    current = this;
    onClick.Invoke();
    current = previous;
}

Component* WidgetButton::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<WidgetButton>();
    copy->tweenTarget = tweenTarget;
    copy->hover = hover;
    copy->pressed = pressed;
    copy->disabledColor = disabledColor;
    copy->duration = duration;
    // Written directly, so neither collider nor state changes here; `onClick` listeners are not
    // carried over.
    copy->isEnabled_ = isEnabled_;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
