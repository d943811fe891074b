#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

// Sends a named message to a target object (its own object by default) on a chosen touch event:
// every component there that receives widget messages gets the function name and this object.
class ButtonMessage : public Behaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(ButtonMessage)
public:
    enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, OnDoubleClick };

    Ref<GameObject> target;
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;

    void OnHover(bool isOver) override { Fire(isOver ? Trigger::OnMouseOver : Trigger::OnMouseOut); }
    void OnPress(bool isPressed) override { Fire(isPressed ? Trigger::OnPress : Trigger::OnRelease); }
    void OnClick() override { Fire(Trigger::OnClick); }
    void OnDoubleClick() override { Fire(Trigger::OnDoubleClick); }
    void Send();

    Component* CloneOnto(GameObject& target) const override;

private:
    void Fire(Trigger happened) {
        if (happened == trigger && isActiveAndEnabled()) Send();
    }
};

}  // namespace engine
