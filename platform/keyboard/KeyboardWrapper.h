#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/SoftKeyboard.h"

// The soft keyboard of the widget kit's text fields. The one native instance models the app's
// own input method, whose edits the Java bridge hands over as messages: everything typed since
// the field last took the edit is L characters to delete left of the caret, then the text B to
// insert, whose last C characters are still being composed. Lengths count UTF-16 units, as the
// Java input method does. An instance made around the engine's keyboard passes every call
// through to it. Main thread only.
class KeyboardWrapper : public engine::SoftKeyboard {
public:
    static constexpr const char* kTag = "KeyboardWrapper";
    static constexpr size_t kBufferCapacity = 1024;

    // The native model, made on first use; it is never destroyed.
    static const std::shared_ptr<KeyboardWrapper>& Instance();
    // Clears the native model, shows the Java keyboard and returns the native model; `alert`
    // and `textPlaceholder` are ignored.
    static std::shared_ptr<KeyboardWrapper> Open(const std::string& text, int keyboardType, bool autocorrection,
                                                 bool multiline, bool secure, bool alert = false,
                                                 const std::string& textPlaceholder = {});
    // Asks the Java input method to commit what it is composing.
    static void ForceFinishComposing();
    // Opens the engine's keyboard with the text and wraps it.
    static std::shared_ptr<KeyboardWrapper> AroundEngineKeyboard(const std::string& text);

    KeyboardWrapper();

    bool active() const override;
    void setActive(bool active) override;
    bool done() const override;
    void setDone(bool done) override;
    std::string text() const override;
    void setText(const std::string& text) override;
    bool visible() const override;
    void setVisible(bool visible) override;
    bool wasCanceled() const override;

    bool composes() const override { return !mKeyboard; }
    bool passesThrough() const { return mKeyboard; }
    std::u16string_view pendingText() const override { return _buffSB; }
    int leftMoveLen() const override { return _leftMoveLen; }
    int composingLen() const override { return _composingLen; }
    bool isComposingBeforeInput() const override { return _isComposingBeforeInput; }
    bool secure() const { return _secure; }

    // The Java input method's edits.
    void commitText(const std::string& text);
    void ComposingTextEvent(const std::string& text);
    void FinishComposingTextEvent() { _composingLen = 0; }
    void SetComposingLength(int length) { _composingLen = length; }
    void DeleteSurroundingText(int beforeLen, int afterLen);
    void Reset() override;

private:
    void _removeComposingText(int n);
    void Append(std::string_view utf8);
    void LogText(const char* what, std::u16string_view text) const;

    int _leftMoveLen = 0;
    int _composingLen = 0;
    bool _isComposingBeforeInput = false;
    bool _active = false;
    bool _visible = false;
    bool _done = true;
    // Committed and composed text of a secure field stays out of the log.
    bool _secure = false;
    std::u16string _buffSB;
    std::u16string _scratch;
    // Set on an instance around the engine's keyboard (the device has one).
    bool mKeyboard = false;
};
