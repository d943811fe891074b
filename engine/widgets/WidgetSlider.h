#pragma once
#include <memory>

#include "engine/canvas/KitEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/EventDelegate.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

// The widget kit's slider: a value from 0 to 1. A change of value runs `onChange`; lifting the
// touch that pressed it raises `onDragFinished`. The change list is shared so a script holding
// it keeps a live list even after the slider is gone.
class WidgetSlider : public Behaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(WidgetSlider)
public:
    std::shared_ptr<EventDelegateList> onChange = std::make_shared<EventDelegateList>();
    KitEvent<> onDragFinished;

    float value() const { return value_; }
    // Clamped to [0, 1]; the change list runs only when the value moves.
    void setValue(float value);

    void OnPress(bool isPressed) override;
    Component* CloneOnto(GameObject& target) const override;

protected:
    void HandleDestroy() override;

private:
    float value_ = 0;
};

}  // namespace engine
