/*
 * Fills the hooks that join three sides: Java keyboard messages go to the shared KeyboardWrapper,
 * and text fields obtain a keyboard through openKeyboard. ConnectKeyboard has to run before
 * messages arrive, since those sent to empty hooks are dropped.
 */
#include "platform/keyboard/KeyboardHooks.h"

#include <memory>
#include <string>

#include "engine/widgets/WidgetInput.h"
#include "platform/KeyboardMessages.h"
#include "platform/keyboard/KeyboardWrapper.h"

using engine::WidgetInput;

void ConnectKeyboard() {
    // The instance is looked up inside the lambda, so connecting alone does not create the model.
    KeyboardMessages::commitText = [](const std::string& text) { KeyboardWrapper::Instance()->commitText(text); };
    KeyboardMessages::composingTextEvent = [](const std::string& text) {
        KeyboardWrapper::Instance()->ComposingTextEvent(text);
    };
    KeyboardMessages::finishComposingTextEvent = [] { KeyboardWrapper::Instance()->FinishComposingTextEvent(); };
    KeyboardMessages::setComposingLength = [](int length) { KeyboardWrapper::Instance()->SetComposingLength(length); };
    KeyboardMessages::deleteSurroundingText = [](int before, int after) {
        KeyboardWrapper::Instance()->DeleteSurroundingText(before, after);
    };
    KeyboardMessages::setVisible = [](bool visible) { KeyboardWrapper::Instance()->setVisible(visible); };
    WidgetInput::openKeyboard = [](const WidgetInput::KeyboardRequest& request) -> std::shared_ptr<engine::SoftKeyboard> {
        // A field that does not compose gets a new wrapper around the engine's keyboard; a
        // composing one gets the shared native model.
        if (!request.composing) return KeyboardWrapper::AroundEngineKeyboard(request.text);
        return KeyboardWrapper::Open(request.text, request.keyboardType, request.autocorrection, request.multiline,
                                     request.secure);
    };
    WidgetInput::forceFinishComposing = &KeyboardWrapper::ForceFinishComposing;
}

// ResetForTests covers the message hooks only, so the two WidgetInput hooks are cleared
// separately.
void DisconnectKeyboard() {
    KeyboardMessages::ResetForTests();
    WidgetInput::openKeyboard = nullptr;
    WidgetInput::forceFinishComposing = nullptr;
}
