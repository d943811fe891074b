/*
 * Runs the edit session of a text field around the touch keyboard. Activation sets focused_ and
 * opens the keyboard; while it is set, each selected update pulls the keyboard's text through
 * setText, and a hidden keyboard ends the edit. Click, submit, select, deselect and disable all
 * lead into the same activate and deactivate pair, whose focus checks make repeated calls
 * harmless.
 */
#include "engine/canvas/InputField.h"

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf16.h"

namespace engine {

// With a limit of 3, two letters followed by a surrogate pair make 4 units; the cut leaves half a
// pair, which is dropped, so 2 units remain.
std::string InputField::Limited(const std::string& text) const {
    if (characterLimit <= 0) return text;
    std::u16string units = Utf8ToUtf16(text);
    if (units.size() <= static_cast<size_t>(characterLimit)) return text;
    units.resize(static_cast<size_t>(characterLimit));
    // A pair cut in half loses its first half too.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    return Utf16ToUtf8(units);
}

void InputField::SetTextWithoutNotify(const std::string& text) { text_ = Limited(text); }

// Comparing after the cut means that input beyond the limit raises no event.
void InputField::setText(const std::string& text) {
    const std::string limited = Limited(text);
    if (limited == text_) return;
    text_ = limited;
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || readOnly || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    TouchScreenKeyboard::Open(text_);
    onKeyboardActive.Invoke(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the events, so a listener that deactivates again returns at once and
    // onEndEdit is not raised twice.
    focused_ = false;
    TouchScreenKeyboard::Close();
    onKeyboardActive.Invoke(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (focused_) DeactivateInputField();
    else ActivateInputField();
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    // Read before the visibility check, so onEndEdit carries the last text typed.
    setText(TouchScreenKeyboard::text());
    if (!TouchScreenKeyboard::visible()) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

Component* InputField::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<InputField>();
    CopySelectableTo(*copy);
    // Set directly, so no event is raised; listeners and focus stay with the source.
    copy->text_ = text_;
    copy->characterLimit = characterLimit;
    copy->readOnly = readOnly;
    return copy;
}

}  // namespace engine
