/*
 * Follows a text field through its life with a keyboard: selecting it opens the Java keyboard with
 * an empty model, each frame moves the typed text into the field, and deselecting, pausing or
 * hiding ends the session. Most tests compare the Java calls made at each step, clearing the log
 * first so that only that step counts. The rest cover what may interrupt the normal path, such as
 * a listener that deselects the field, a failing Java call or a chat field that holds on to its
 * focus. The final fixture uses the engine's own keyboard instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/java/JavaCall.h"
#include "platform/keyboard/ChatInput.h"
#include "tests/platform/keyboard/KeyboardFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using namespace keyboardtest;
using engine::TouchScreenKeyboard;
using platformtest::JavaValue;

// Searches for part of a message, so a test can pin down the words it cares about without fixing
// the whole line.
bool anyLogHas(const testsupport::EngineLogCapture& log, const std::string& text) {
    const auto messages = log.messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m.condition.find(text) != std::string::npos; });
}

TEST_F(KeyboardTest, SelectingAFieldOpensTheJavaKeyboardEmptyWithItsType) {
    field->setValue("kept");
    field->keyboardType = 4;
    java->ClearCalls();
    SelectField(field);
    const auto calls = java->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "showKeyboard");
    // The first argument is the field's keyboard type; the last is true for password fields.
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{4, false, false, false}));
    EXPECT_EQ(calls[1].method, "showKeyboard");
    EXPECT_TRUE(calls[1].args.empty());
    const KeyboardWrapper& model = *KeyboardWrapper::Instance();
    EXPECT_TRUE(model.active());
    EXPECT_FALSE(model.done());
    // The model starts empty although the field holds "kept". Otherwise the old text would be
    // typed in again by the next frame.
    EXPECT_EQ(model.text(), "");
    EXPECT_EQ(field->selectionEnd(), 4) << "the caret goes to the end";
    Frame({Commit("!")});
    EXPECT_EQ(field->value(), "kept!");
}

// The text a password field would open with ("|") would be typed into the field in the next
// frame; it opens empty and secure, and what is typed never reaches the log.
TEST_F(KeyboardTest, APasswordFieldOpensEmptyAndKeepsItsLettersOutOfTheLog) {
    field->inputType = engine::WidgetInput::InputType::Password;
    // Capturing begins before the field is selected, so what is logged while opening is covered
    // too.
    testsupport::EngineLogCapture log;
    java->ClearCalls();
    SelectField(field);
    ASSERT_FALSE(java->calls().empty());
    EXPECT_EQ(java->calls()[0].args, (std::vector<JavaValue>{0, false, false, true}));
    Frame({Compose("se")});
    Frame({Commit("secret")});
    Frame({Compose("\xF0\x9F\x98\x80")});
    EXPECT_EQ(field->value(), "secret\xF0\x9F\x98\x80");
    // Six letters and one emoji give seven marks; counting UTF-16 units would give eight.
    EXPECT_EQ(LabelText(), "*******") << "one mark per character";
    EXPECT_FALSE(anyLogHas(log, "secret"));
    // The comma matches the way an edit is logged, with the text followed by a comma, so "se"
    // inside some other word does not count.
    EXPECT_FALSE(anyLogHas(log, "se,"));
    EXPECT_FALSE(anyLogHas(log, "\xF0\x9F\x98\x80"));
    EXPECT_TRUE(anyLogHas(log, "text:(6 hidden)")) << "the edit is still logged, by length";
}

TEST_F(KeyboardTest, AnOrdinaryFieldLogsItsEdits) {
    testsupport::EngineLogCapture log;
    SelectField(field);
    Frame({Commit("hello")});
    EXPECT_TRUE(anyLogHas(log, "leftMoveLen:0, text:hello, composingLen:0"));
    EXPECT_TRUE(anyLogHas(log, "commitText:hello"));
}

// The listener reads the value at the moment of submitting. The commit therefore has to be applied
// to the field before the closing in the same frame is handled; in the other order "go" would be
// missing from what is submitted.
TEST_F(KeyboardTest, TextCommittedInTheFrameTheKeyboardClosesIsSubmittedWithTheField) {
    std::string submitted;
    field->onSubmit.AddListener([&] { submitted = field->value(); });
    SelectField(field);
    Frame({Commit("go"), Visible(false)});
    EXPECT_EQ(submitted, "go");
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(field->keyboard(), nullptr);
}

TEST_F(KeyboardTest, MovingToAnotherFieldKeepsTheKeyboardUpWhileTappingAwayHidesIt) {
    engine::WidgetInput* other = MakeField("Other");
    SelectField(field);
    java->ClearCalls();
    SelectField(other);
    // No hideKeyboard appears between the two fields, so the keyboard does not drop and rise again
    // when the focus moves.
    EXPECT_EQ(java->methods(), (std::vector<std::string>{"showKeyboard", "showKeyboard"})) << "opened for the other";
    EXPECT_FALSE(field->isSelected());
    EXPECT_TRUE(other->isSelected());
    java->ClearCalls();
    engine::WidgetSelection::Select(nullptr);
    EXPECT_EQ(java->methods(), (std::vector<std::string>{"hideKeyboard"}));
    EXPECT_FALSE(other->isSelected());
    // With no field selected the text stays in the model, and it would end up in the next field if
    // opening did not clear it.
    Frame({Commit("late")});
    EXPECT_EQ(other->value(), "") << "no field takes the model any more";
    EXPECT_EQ(KeyboardWrapper::Instance()->text(), "late");
    SelectField(field);
    EXPECT_EQ(KeyboardWrapper::Instance()->text(), "") << "opening clears what arrived meanwhile";
}

// Pausing works in two steps: the keyboard is hidden at once, but the submit and the deselection
// wait for the field's next frame.
TEST_F(KeyboardTest, PausingReleasesTheKeyboardAndTheNextFrameSubmits) {
    SelectField(field);
    Frame({Commit("ab")});
    java->ClearCalls();
    field->OnApplicationPause(true);
    EXPECT_EQ(java->methods(), (std::vector<std::string>{"hideKeyboard"}));
    Frames(1);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(field->isSelected());
}

// Moving the selection while letters are being composed would leave the input method with a span
// that no longer matches the field, so both actions tell Java to finish composing.
TEST_F(KeyboardTest, SelectAllAndACaretPressFinishComposingFirst) {
    field->setValue("abcdef");
    SelectField(field);
    java->ClearCalls();
    field->SelectAll();
    EXPECT_EQ(java->methods(), (std::vector<std::string>{"forceFinishComposing"}));
    EXPECT_EQ(field->selectionStart(), 0);
    EXPECT_EQ(field->selectionEnd(), 6);
    java->ClearCalls();
    field->PressAt(2, false);
    EXPECT_EQ(java->methods(), (std::vector<std::string>{"forceFinishComposing"}));
    EXPECT_EQ(field->selectionStart(), 2);
    EXPECT_EQ(field->selectionEnd(), 2);
    // The second argument stands for shift: the start stays at 2 from the press before and only
    // the caret moves to 5.
    field->PressAt(5, true);
    EXPECT_EQ(field->selectionStart(), 2) << "shift keeps the anchor";
    EXPECT_EQ(field->selectionEnd(), 5);
}

// The listener runs in the middle of the edit and takes the keyboard away from the field. The
// first reset message must be logged and the second must not, which shows that the frame stopped
// at the first check and did not go on with a keyboard that is gone.
TEST_F(KeyboardTest, AListenerThatDeselectsTheFieldDuringTheEditStopsTheFrameSafely) {
    testsupport::EngineLogCapture log;
    field->onChange.AddListener([] { engine::WidgetSelection::Select(nullptr); });
    SelectField(field);
    Frame({Compose("ab")});
    EXPECT_EQ(field->value(), "ab");
    EXPECT_EQ(field->keyboard(), nullptr);
    EXPECT_TRUE(anyLogHas(log, "mKeyboard Reset executed1"));
    EXPECT_FALSE(anyLogHas(log, "mKeyboard Reset executed2"));
}

TEST_F(KeyboardTest, AJavaFailureWhileOpeningIsLoggedAndTheFieldStillTakesTheModel) {
    java->Throw("showKeyboard", "no window");
    testsupport::EngineLogCapture log;
    SelectField(field);
    // Two errors mean that the second show call is still tried after the first has failed.
    EXPECT_EQ(log.count(engine::LogType::Error), 2u) << "both show calls failed";
    Frame({Commit("x")});
    EXPECT_EQ(field->value(), "x");
}

// Selecting nothing does not release this field, unlike an ordinary one; only its own Deselect
// does, and that is also when the keyboard is hidden.
TEST_F(KeyboardTest, TheChatFieldKeepsItsFocusUntilTheScriptsDeselectIt) {
    engine::GameObject* chatObject = engine::GameObject::Create("Chat");
    auto* chat = chatObject->AddComponent<ChatInput>();
    engine::WidgetSelection::Select(chatObject);
    ASSERT_TRUE(chat->isSelected());
    java->ClearCalls();
    engine::WidgetSelection::Select(nullptr);
    EXPECT_TRUE(chat->isSelected());
    EXPECT_TRUE(java->methods().empty()) << "the keyboard stays up";
    Frame({Commit("hey")});
    EXPECT_EQ(chat->value(), "hey");
    chat->Deselect();
    EXPECT_FALSE(chat->isSelected());
    EXPECT_EQ(java->methods(), (std::vector<std::string>{"hideKeyboard"}));
}

// A field that shows its text in the engine keyboard's box follows that keyboard's text.
class EngineKeyboardField : public KeyboardTest {
protected:
    // The calls are cleared before the field is selected, so any use of the Java keyboard would
    // show. hideInput has to be set first as well, because it decides which keyboard the selection
    // opens.
    EngineKeyboardField() {
        java->ClearCalls();
        field->hideInput = false;
        field->setValue("old");
        SelectField(field);
    }
    // The engine keyboard is reached through static calls, so it is closed here and does not stay
    // open for the next test.
    ~EngineKeyboardField() override { TouchScreenKeyboard::Close(); }
};

TEST_F(EngineKeyboardField, DoneSubmitsTheTypedText) {
    EXPECT_TRUE(java->methods().empty()) << "the Java keyboard is not used";
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_EQ(TouchScreenKeyboard::text(), "old");
    TouchScreenKeyboard::Type("new text");
    // The field picks up the typed text once a frame, so a frame has to pass before its value is
    // checked.
    Frames(1);
    EXPECT_EQ(field->value(), "new text");
    TouchScreenKeyboard::Finish(TouchScreenKeyboard::Status::Done);
    Frames(1);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(field->isSelected());
}

// Ends the same way as Done, with the field deselected, but the submit count must stay at 0.
TEST_F(EngineKeyboardField, CancelClosesWithoutSubmitting) {
    TouchScreenKeyboard::Type("abandoned");
    Frames(1);
    TouchScreenKeyboard::Finish(TouchScreenKeyboard::Status::Canceled);
    Frames(1);
    EXPECT_EQ(submits, 0);
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(field->keyboard(), nullptr);
}

}  // namespace
