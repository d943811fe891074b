#pragma once
#include "engine/widgets/WidgetInput.h"

// The chat's text field: it keeps its focus when the player taps elsewhere. Selections pass
// through, deselections are ignored; the scripts let the focus go with Deselect().
class ChatInput : public engine::WidgetInput {
    ENGINE_COMPONENT_TYPE(ChatInput)
public:
    void OnSelect(bool selected) override {
        if (selected) SelectEvent(true);
    }
    void Deselect() { SelectEvent(false); }

    Component* CloneOnto(engine::GameObject& target) const override;
};
