#include <string>

#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/WidgetInput.h"
#include "engine/widgets/WidgetSelection.h"

// The field's side of the soft keyboard: opening it on selection, taking the typing every frame
// and letting it go.
namespace engine {
namespace {

const char* flag(bool on) { return on ? "true" : "false"; }

bool onPhone() {
    const RuntimePlatform platform = Application::platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

bool isActiveInput(GameObject* object) {
    if (object == nullptr) return false;
    const WidgetInput* input = object->GetComponent<WidgetInput>();
    return input != nullptr && input->isActiveAndEnabled();
}

}  // namespace

void WidgetInput::OnSelect(bool selected) { SelectEvent(selected); }

void WidgetInput::SelectEvent(bool selected) {
    Debug::LogWarning(std::string("=======OnSelect: ") + flag(selected));
    if (!selected) {
        DeselectStep();
    } else if (!(selected_ && keyboard_ && keyboard_->active())) {
        SelectStep();
    }
}

void WidgetInput::SelectStep() {
    selected_ = true;
    Select(static_cast<int>(value_.size()), static_cast<int>(value_.size()));
    if (onPhone()) OpenKeyboard();
    UpdateLabel();
}

// A password field opens the composing keyboard empty: the text it opens with would be typed
// into the field in the next frame.
void WidgetInput::OpenKeyboard() {
    if (!openKeyboard) return;
    KeyboardRequest request;
    request.composing = usesComposingKeyboard();
    request.keyboardType = keyboardType;
    request.secure = isPassword();
    if (!request.composing) {
        request.text = value();
        request.autocorrection = inputType == InputType::AutoCorrect;
        engineText_ = request.text;
    }
    keyboard_ = openKeyboard(request);
}

// Moving to another input field keeps the keyboard up for it.
void WidgetInput::DeselectStep() {
    if (keyboard_ && !isActiveInput(WidgetSelection::selected())) keyboard_->setActive(false);
    DropKeyboard();
    selected_ = false;
}

void WidgetInput::DropKeyboard() {
    keyboard_.reset();
    edit_.clear();
}

void WidgetInput::OnApplicationPause(bool paused) {
    if (paused && keyboard_ && selected_ && usesComposingKeyboard()) keyboard_->setActive(false);
}

void WidgetInput::OnDisable() {
    if (selected_) DeselectStep();
}

void WidgetInput::Update() {
    if (!selected_ || !keyboard_) return;
    // Held here: a listener the edit calls may drop the field's keyboard.
    const std::shared_ptr<SoftKeyboard> keyboard = keyboard_;
    if (keyboard->composes()) {
        TakeComposingEdit(*keyboard);
    } else {
        FollowEngineKeyboard(*keyboard);
    }
    if (keyboard_ == keyboard && (keyboard->done() || !keyboard->active())) Finish(*keyboard);
}

// The edit is taken also in the frame the keyboard closes, so text committed just before the
// player closed it still reaches the field before the submit.
void WidgetInput::TakeComposingEdit(SoftKeyboard& keyboard) {
    edit_.assign(keyboard.pendingText());
    const int left = keyboard.leftMoveLen();
    const bool before = keyboard.isComposingBeforeInput();
    if (edit_.empty() && left == 0 && keyboard.isComposing() == before) return;
    LogEdit(keyboard, edit_);
    if (before) selectionStart_ = selectionEnd_;
    // One change notice for the frame's whole edit.
    bool changed = false;
    for (int i = 0; i < left; ++i) changed = Delete() || changed;
    if (!edit_.empty()) changed = Put(edit_) || changed;
    if (changed) Changed();
    if (keyboard_.get() != &keyboard) {
        edit_.clear();
        Debug::LogWarning("mKeyboard Reset executed1");
        return;
    }
    if (keyboard.isComposing()) {
        selected_ = true;
        Select(selectionEnd_ - keyboard.composingLen(), selectionEnd_);
    } else if (before) {
        UpdateLabel();
    }
    keyboard.Reset();
    Debug::LogWarning("mKeyboard Reset executed2");
}

// A password's letters never reach the log.
void WidgetInput::LogEdit(const SoftKeyboard& keyboard, std::u16string_view text) const {
    const std::string shown =
        isPassword() ? "(" + std::to_string(text.size()) + " hidden)" : Utf16ToUtf8(text);
    Debug::LogWarning("leftMoveLen:" + std::to_string(keyboard.leftMoveLen()) + ", text:" + shown +
                      ", composingLen:" + std::to_string(keyboard.composingLen()));
}

void WidgetInput::FollowEngineKeyboard(SoftKeyboard& keyboard) {
    const std::string text = keyboard.text();
    if (text == engineText_) return;
    engineText_ = text;
    setValue(text);
}

void WidgetInput::Finish(SoftKeyboard& keyboard) {
    const bool canceled = keyboard.wasCanceled();
    Debug::LogWarning(std::string("mKeyboard finish with done: ") + flag(keyboard.done()) +
                      " active: " + flag(keyboard.active()) + " wasCanceled: " + flag(canceled));
    if (!canceled) Submit();
    DropKeyboard();
    selected_ = false;
    if (WidgetSelection::selected() == gameObject()) WidgetSelection::Select(nullptr);
}

}  // namespace engine
