/*
 * Edits a UTF-16 text through a selection and mirrors it on a label. Insert and Backspace wrap Put
 * and Delete, which change the text and report whether they did; only then does Changed refresh
 * the label and raise `onChange`. The selection's ends may come in either order, so edits sort
 * them first.
 */
#include "engine/widgets/WidgetInput.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Label.h"

namespace engine {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
bool isLetter(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }

}  // namespace

std::string WidgetInput::value() const { return Utf16ToUtf8(value_); }

void WidgetInput::setValue(const std::string& text) {
    value_.clear();
    // The old positions could lie beyond the emptied text, and Put erases and inserts at them.
    selectionStart_ = selectionEnd_ = 0;
    Insert(Utf8ToUtf16(text));
}

void WidgetInput::Select(int start, int end) {
    const int length = static_cast<int>(value_.size());
    selectionStart_ = std::clamp(start, 0, length);
    selectionEnd_ = std::clamp(end, 0, length);
}

void WidgetInput::Backspace() {
    if (Delete()) Changed();
}

void WidgetInput::Insert(std::u16string_view text) {
    if (Put(text)) Changed();
}

bool WidgetInput::Delete() {
    // In "abcd" a selection from 1 to 3 leaves "ad" with the caret at 1; a bare caret at 3 leaves
    // "abd" with the caret at 2.
    const int from = std::min(selectionStart_, selectionEnd_);
    const int to = std::max(selectionStart_, selectionEnd_);
    if (from != to) {
        value_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        selectionStart_ = selectionEnd_ = from;
    } else if (from > 0) {
        value_.erase(static_cast<size_t>(from - 1), 1);
        selectionStart_ = selectionEnd_ = from - 1;
    } else {
        return false;
    }
    return true;
}

// Integer and float fields take a sign only in front, and a float field one decimal point.
bool WidgetInput::Accepts(char16_t unit, size_t at) const {
    switch (validation) {
        case Validation::None:
            return true;
        case Validation::Alphanumeric:
            return isDigit(unit) || isLetter(unit);
        case Validation::Integer:
        case Validation::Float: {
            // No digit may go in front of a leading minus: with "-5" and the caret at 0, typing 3
            // is refused.
            if (isDigit(unit)) return !(at == 0 && !value_.empty() && value_[0] == u'-');
            if (unit == u'-') return at == 0 && (value_.empty() || value_[0] != u'-');
            // The units accepted so far are not in the value yet, so both are searched: pasting
            // "1.2.3" into an empty float field gives "1.23".
            return validation == Validation::Float && unit == u'.' && value_.find(u'.') == std::u16string::npos &&
                   accepted_.find(u'.') == std::u16string::npos;
        }
    }
    return false;
}

bool WidgetInput::Put(std::u16string_view text) {
    const int from = std::min(selectionStart_, selectionEnd_);
    const int to = std::max(selectionStart_, selectionEnd_);
    const bool replaced = from != to;
    // Removed before the loop so that the freed room counts towards the limit and Accepts judges
    // the text that remains.
    if (replaced) value_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    accepted_.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair goes in whole or not at all.
        const size_t width = isHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
        const size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
        // Stops rather than skips: with one unit of room left, a surrogate pair ends the insert
        // even if a single unit follows it.
        if (value_.size() + accepted_.size() + width > room) break;
        if (Accepts(text[i], static_cast<size_t>(from) + accepted_.size())) accepted_.append(text.substr(i, width));
        i += width - 1;
    }
    value_.insert(static_cast<size_t>(from), accepted_);
    selectionStart_ = selectionEnd_ = from + static_cast<int>(accepted_.size());
    // Replacing a selection counts as a change even if every new unit was refused, since the
    // selected text is gone.
    return replaced || !accepted_.empty();
}

void WidgetInput::SelectAll() {
    // The length is read after this call, so text committed during it falls inside the selection.
    if (selected_ && usesComposingKeyboard() && forceFinishComposing) forceFinishComposing();
    Select(0, static_cast<int>(value_.size()));
}

void WidgetInput::PressAt(int index, bool shift) {
    selectionEnd_ = std::clamp(index, 0, static_cast<int>(value_.size()));
    if (selected_ && usesComposingKeyboard() && forceFinishComposing) forceFinishComposing();
    // With shift the start stays as the anchor: a caret at 2 and a press at 5 select 2 to 5.
    if (!shift) selectionStart_ = selectionEnd_;
}

void WidgetInput::Submit() { onSubmit.Invoke(); }

void WidgetInput::UpdateLabel() {
    // A field made without one shows its text on the first label below it.
    if (label.get() == nullptr) label = gameObject()->GetComponentInChildren<Label>(true);
    Label* shown = label.get();
    if (shown == nullptr) return;
    if (isPassword()) {
        labelText_.clear();
        for (size_t i = 0; i < value_.size(); ++i) {
            // The second half of a surrogate pair adds no star, so a letter followed by a pair,
            // three units, shows two.
            if (!(i > 0 && isHighSurrogate(value_[i - 1]))) labelText_.push_back('*');
        }
    } else {
        Utf16ToUtf8(value_, labelText_);
        if (shownText && !usesComposingKeyboard()) labelText_ = shownText(labelText_);
    }
    shown->setText(labelText_);
}

void WidgetInput::Changed() {
    // The label comes first, so listeners find it already showing the new text.
    UpdateLabel();
    onChange.Invoke();
}

void WidgetInput::CopyInputTo(WidgetInput& copy) const {
    copy.setEnabled(enabled());
    copy.inputType = inputType;
    copy.validation = validation;
    copy.keyboardType = keyboardType;
    copy.characterLimit = characterLimit;
    copy.hideInput = hideInput;
    // Copied without validation or a change notice. The label reference is left out, so the copy
    // looks for one below its own object.
    copy.value_ = value_;
}

Component* WidgetInput::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<WidgetInput>();
    CopyInputTo(*copy);
    return copy;
}

}  // namespace engine
