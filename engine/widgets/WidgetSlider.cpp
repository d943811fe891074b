/*
 * Holds a clamped value and tells its listeners, who already read the new value when the change
 * list runs.
 */
#include "engine/widgets/WidgetSlider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void WidgetSlider::setValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping: at 1, setting 1.5 changes nothing and runs no listener.
    if (clamped == value_) return;
    value_ = clamped;
    onChange->Execute();
}

void WidgetSlider::OnPress(bool isPressed) {
    if (!isPressed && isActiveAndEnabled()) onDragFinished.Invoke();
}

Component* WidgetSlider::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<WidgetSlider>();
    // Written directly, so cloning runs no listeners.
    copy->value_ = value_;
    copy->setEnabled(enabled());
    return copy;
}

void WidgetSlider::HandleDestroy() {
    onChange->Clear();
    onDragFinished.RemoveAllListeners();
}

}  // namespace engine
