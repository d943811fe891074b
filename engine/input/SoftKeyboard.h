#pragma once
#include <string>
#include <string_view>

namespace engine {

// A soft keyboard as a text field drives it: opened for the field, active while it takes the
// typing, done once the player closes it, cancelled when the player closed it with cancel. A
// keyboard that models composing (the app's own input method) also reports the edit made since
// the field last took it: characters to delete left of the caret, then text to insert, whose
// last characters are still being composed. Others report no edit and leave the text whole.
class SoftKeyboard {
public:
    virtual ~SoftKeyboard() = default;

    virtual bool active() const = 0;
    virtual void setActive(bool active) = 0;
    virtual bool done() const = 0;
    virtual void setDone(bool done) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool wasCanceled() const = 0;

    // The composing edit. pendingText is in UTF-16 units, as the lengths are.
    virtual bool composes() const { return false; }
    virtual std::u16string_view pendingText() const { return {}; }
    virtual int leftMoveLen() const { return 0; }
    virtual int composingLen() const { return 0; }
    bool isComposing() const { return composingLen() > 0; }
    virtual bool isComposingBeforeInput() const { return false; }
    // Forgets the edit the field has just taken.
    virtual void Reset() {}
};

}  // namespace engine
