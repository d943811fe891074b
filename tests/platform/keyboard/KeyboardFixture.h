#pragma once
#include <string>
#include <vector>

#include "engine/java/JavaMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "engine/widgets/WidgetSelection.h"
#include "platform/keyboard/KeyboardHooks.h"
#include "platform/keyboard/KeyboardWrapper.h"
#include "tests/platform/PlatformFixture.h"

namespace keyboardtest {

// One message of the Java input method to the bridge.
struct Message {
    const char* method;
    std::string text;
};
inline Message Compose(std::string text) { return {"ComposingTextEvent", std::move(text)}; }
inline Message Commit(std::string text) { return {"KeyboardCommitText", std::move(text)}; }
inline Message FinishComposing() { return {"FinishComposingTextEvent", ""}; }
inline Message Region(int length) { return {"ComposingRegionEvent", std::to_string(length)}; }
inline Message Delete(int before, int after) {
    return {"DeleteSurroundingText", std::to_string(before) + ":" + std::to_string(after)};
}
inline Message Visible(bool visible) { return {"KeyboardVisiabilityChanged", visible ? "true" : "false"}; }

// The model's edit as the field is about to take it.
struct Edit {
    int left = 0;
    std::string buffer;
    int composing = 0;
    friend bool operator==(const Edit&, const Edit&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Edit& e) {
        return os << "L=" << e.left << " B=\"" << e.buffer << "\" C=" << e.composing;
    }
};

// The strict Java fake with the keyboard's methods, the keyboard connected as the client
// connects it, and a widget-kit field with a label, selected on a phone.
class KeyboardTest : public platformtest::PlatformTest {
protected:
    using JavaType = platformtest::JavaType;

    KeyboardTest() {
        java->Declare("showKeyboard", {JavaType::Int, JavaType::Bool, JavaType::Bool, JavaType::Bool});
        java->Declare("showKeyboard", {});
        java->Declare("hideKeyboard", {});
        java->Declare("forceFinishComposing", {});
        Sdk();
        ConnectKeyboard();
        field = MakeField("Field");
        field->onSubmit.AddListener([this] { ++submits; });
    }
    ~KeyboardTest() override {
        engine::WidgetSelection::ResetForTests();
        DisconnectKeyboard();
    }

    engine::WidgetInput* MakeField(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::GameObject::Create("Label", object->transform())->AddComponent<engine::Label>();
        return object->AddComponent<engine::WidgetInput>();
    }
    void SelectField(engine::WidgetInput* input) { engine::WidgetSelection::Select(input->gameObject()); }

    // One frame in which the Java layer sent these messages.
    void Frame(const std::vector<Message>& messages) {
        Send(messages);
        Frames(1);
    }
    // The same, noting the edit the field takes in that frame.
    Edit FrameSeen(const std::vector<Message>& messages) {
        Send(messages);
        engine::java::JavaMessages::Deliver();
        const KeyboardWrapper& model = *KeyboardWrapper::Instance();
        Edit seen{model.leftMoveLen(), engine::Utf16ToUtf8(model.pendingText()), model.composingLen()};
        Frames(1);
        return seen;
    }
    static void Send(const std::vector<Message>& messages) {
        for (const Message& m : messages) engine::java::JavaMessages::Send(VQRSDK::kObjectName, m.method, m.text);
    }

    std::string LabelText() const { return field->label.get() ? field->label->text() : "<no label>"; }

    engine::WidgetInput* field = nullptr;
    int submits = 0;
};

}  // namespace keyboardtest
