#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

class Widget;

// Tints the widget of its target (its own object by default) by state: normal, hover, pressed,
// disabled. The stand-in sets the colour at once.
class ButtonColor : public Behaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(ButtonColor)
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Ref<GameObject> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;

    State state() const { return state_; }
    void SetState(State state);
    // The colour the target had when the button first looked at it.
    Color defaultColor();

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    Component* CloneOnto(GameObject& target) const override;

protected:
    Widget* targetWidget() const;
    bool pointerInside_ = false;

private:
    State state_ = State::Normal;
    bool cached_ = false;
    Color default_{1, 1, 1, 1};
};

}  // namespace engine
