#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/KitEvent.h"
#include "engine/input/SoftKeyboard.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

class Label;

// The widget kit's text field. Its value is held as UTF-16, and the caret and the selection
// count UTF-16 units, as the platform's input method does. Selecting the field on a phone opens
// a soft keyboard through `openKeyboard`; every frame while selected the field takes what was
// typed: from a composing keyboard the edit (deletions, then text whose last characters are
// still being composed, shown as the selection), from the engine's keyboard its whole text.
// When the keyboard closes the field is submitted (unless the player cancelled) and deselected.
class WidgetInput : public ScriptBehaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(WidgetInput)
public:
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class Validation { None = 0, Integer = 1, Float = 2, Alphanumeric = 3 };

    // What a field asks of the keyboard it opens. `composing`: the app's composing keyboard,
    // which fields that show their text themselves use; otherwise the engine's keyboard.
    struct KeyboardRequest {
        std::string text;
        int keyboardType = 0;
        bool autocorrection = false;
        bool multiline = false;
        bool secure = false;
        bool composing = true;
    };
    // Filled by the host; without it a selected field opens no keyboard.
    inline static std::function<std::shared_ptr<SoftKeyboard>(const KeyboardRequest&)> openKeyboard;
    // Asks the composing keyboard to commit what it is composing.
    inline static std::function<void()> forceFinishComposing;
    // Filled by the host: rewrites the text that a field on the engine's keyboard (one that does
    // not hide its input) shows on its label, so right-to-left text reads right there. Fields on
    // the composing keyboard and passwords show their text as it is.
    inline static std::function<std::string(std::string_view)> shownText;

    Ref<Label> label;
    InputType inputType = InputType::Standard;
    Validation validation = Validation::None;
    // 0 default, 1 ASCII-capable, 2 numbers and punctuation, 3 URL, 4 number pad, 5 phone pad,
    // 6 name and phone pad, 7 e-mail address.
    int keyboardType = 0;
    // In UTF-16 units; 0 for no limit.
    int characterLimit = 0;
    // The field shows its text itself rather than in the engine keyboard's box, and so takes
    // the composing keyboard.
    bool hideInput = true;
    KitEvent<> onChange;
    KitEvent<> onSubmit;

    std::string value() const;
    std::u16string_view value16() const { return value_; }
    // Replaces the text (validated and limited) and puts the caret at its end.
    void setValue(const std::string& text);
    int selectionStart() const { return selectionStart_; }
    int selectionEnd() const { return selectionEnd_; }
    bool isSelected() const { return selected_; }
    bool isPassword() const { return inputType == InputType::Password; }
    bool usesComposingKeyboard() const { return hideInput; }
    SoftKeyboard* keyboard() const { return keyboard_.get(); }

    // The field's own editing: a backspace removes the selection or the unit before the caret;
    // an insert replaces the selection with what passes validation and fits the limit.
    void Backspace();
    void Insert(std::u16string_view text);
    void Select(int start, int end);
    void SelectAll();
    // A press that puts the caret at `index`; with shift the selection grows to it instead.
    void PressAt(int index, bool shift);
    void Submit();
    void UpdateLabel();

    void OnSelect(bool selected) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    Component* CloneOnto(GameObject& target) const override;

protected:
    // The selection and deselection steps, which a subclass may filter.
    void SelectEvent(bool selected);
    void OnDisable() override;
    void CopyInputTo(WidgetInput& copy) const;

private:
    void SelectStep();
    void DeselectStep();
    void OpenKeyboard();
    void TakeComposingEdit(SoftKeyboard& keyboard);
    void FollowEngineKeyboard(SoftKeyboard& keyboard);
    void Finish(SoftKeyboard& keyboard);
    void DropKeyboard();
    void LogEdit(const SoftKeyboard& keyboard, std::u16string_view text) const;
    // The edits without the change notice; true when the text changed.
    bool Delete();
    bool Put(std::u16string_view text);
    bool Accepts(char16_t unit, size_t at) const;
    void Changed();

    std::u16string value_;
    int selectionStart_ = 0;
    int selectionEnd_ = 0;
    bool selected_ = false;
    std::shared_ptr<SoftKeyboard> keyboard_;
    // Reused between frames: the edit taken from the keyboard, the accepted part of an insert,
    // the label's text and the engine keyboard's last text.
    std::u16string edit_;
    std::u16string accepted_;
    std::string labelText_;
    std::string engineText_;
};

}  // namespace engine
