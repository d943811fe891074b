#pragma once
#include <string>

#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Selectable.h"

namespace engine {

// A text entry of the canvas kit, modelled by its events and text: a click or selection
// focuses it and opens the touch keyboard; the keyboard's text becomes the field's text;
// done, cancel or losing the selection ends the edit.
class InputField : public Selectable, public PointerClickHandler, public SubmitHandler, public UpdateSelectedHandler {
    ENGINE_COMPONENT_TYPE(InputField)
public:
    KitEvent<const std::string&> onValueChanged;
    KitEvent<const std::string&> onEndEdit;
    // True when the field opens its touch keyboard, false when it is deactivated.
    KitEvent<bool> onKeyboardActive;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int characterLimit = 0;  // 0: no limit; counted in UTF-16 units
    bool readOnly = false;
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void OnDisable() override;
    Component* CloneOnto(GameObject& target) const override;

private:
    std::string Limited(const std::string& text) const;
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
