/*
 * Collects what the Java input method types into one pending edit: text in _buffSB, deletions in
 * _leftMoveLen and the unfinished tail in _composingLen. Open prepares the model and shows the
 * keyboard, the message methods change the edit, and Reset begins the next one after a field has
 * taken it. With mKeyboard set, the state methods ask the engine's keyboard instead.
 */
#include "platform/keyboard/KeyboardWrapper.h"

#include <algorithm>
#include <exception>

#include "core/VQRLog.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/text/Utf16.h"
#include "platform/VQRSDK.h"

using engine::TouchScreenKeyboard;

namespace {

const char* flag(bool on) { return on ? "true" : "false"; }

// The keyboard's Java calls; a failing call is logged, and the model goes on.
template <class Call>
void toJava(const char* what, Call call) {
    VQRSDK* sdk = VQRSDK::Instance();
    if (sdk == nullptr) return;
    try {
        call(*sdk);
    } catch (const std::exception& failure) {
        VQRLog::Error(KeyboardWrapper::kTag, "{0} failed: {1}", what, failure.what());
    }
}

}  // namespace

const std::shared_ptr<KeyboardWrapper>& KeyboardWrapper::Instance() {
    static const std::shared_ptr<KeyboardWrapper> _instance = std::make_shared<KeyboardWrapper>();
    return _instance;
}

KeyboardWrapper::KeyboardWrapper() {
    _buffSB.reserve(kBufferCapacity);
    _scratch.reserve(kBufferCapacity);
}

std::shared_ptr<KeyboardWrapper> KeyboardWrapper::Open(const std::string& text, int keyboardType, bool autocorrection,
                                                       bool multiline, bool secure, bool, const std::string&) {
    const std::shared_ptr<KeyboardWrapper>& model = Instance();
    model->_leftMoveLen = 0;
    model->_composingLen = 0;
    model->_isComposingBeforeInput = false;
    model->_secure = secure;
    engine::Utf8ToUtf16(text, model->_buffSB);
    // Java is called twice: here with the settings, then without arguments through
    // setActive(true). _visible stays as it was until setVisible is called.
    toJava("showKeyboard", [&](VQRSDK& sdk) { sdk.ShowKeyboard(keyboardType, autocorrection, multiline, secure); });
    model->_done = false;
    model->setActive(true);
    return model;
}

void KeyboardWrapper::ForceFinishComposing() {
    toJava("forceFinishComposing", [](VQRSDK& sdk) { sdk.ForceFinishComposing(); });
}

std::shared_ptr<KeyboardWrapper> KeyboardWrapper::AroundEngineKeyboard(const std::string& text) {
    TouchScreenKeyboard::Open(text);
    auto wrapper = std::make_shared<KeyboardWrapper>();
    wrapper->mKeyboard = true;
    return wrapper;
}

// The engine's keyboard counts as active while it is visible.
bool KeyboardWrapper::active() const { return mKeyboard ? TouchScreenKeyboard::visible() : _active; }

void KeyboardWrapper::setActive(bool active) {
    if (mKeyboard) {
        TouchScreenKeyboard::SetActive(active);
        return;
    }
    VQRLog::Warning(kTag, "set active:{0}", flag(active));
    _active = active;
    if (active) {
        toJava("showKeyboard", [](VQRSDK& sdk) { sdk.ShowKeyboard(); });
    } else {
        toJava("hideKeyboard", [](VQRSDK& sdk) { sdk.HideKeyboard(); });
    }
}

bool KeyboardWrapper::done() const { return mKeyboard ? TouchScreenKeyboard::done() : _done; }

// Ignored around the engine's keyboard, which tracks its own done state.
void KeyboardWrapper::setDone(bool done) {
    if (!mKeyboard) _done = done;
}

std::string KeyboardWrapper::text() const { return mKeyboard ? TouchScreenKeyboard::text() : engine::Utf16ToUtf8(_buffSB); }

void KeyboardWrapper::setText(const std::string& text) {
    if (mKeyboard) {
        TouchScreenKeyboard::setText(text);
    } else {
        engine::Utf8ToUtf16(text, _buffSB);
    }
}

bool KeyboardWrapper::visible() const { return mKeyboard ? TouchScreenKeyboard::visible() : _visible; }

void KeyboardWrapper::setVisible(bool visible) {
    VQRLog::Warning(kTag, "set visible:{0} mKeyboard:{1}", visible ? 1 : 0, mKeyboard ? 0 : 1);
    if (mKeyboard) {
        TouchScreenKeyboard::SetActive(visible);
        return;
    }
    // For the native model this only records a state reported by Java and makes no call back.
    // Hiding also ends the input: _active becomes false and _done true.
    _visible = visible;
    _active = visible;
    _done = !visible;
}

bool KeyboardWrapper::wasCanceled() const { return mKeyboard && TouchScreenKeyboard::wasCanceled(); }

// _scratch still holds the converted piece afterwards; commitText logs it and ComposingTextEvent
// measures it, so it must not be reused in between.
void KeyboardWrapper::Append(std::string_view utf8) {
    engine::Utf8ToUtf16(utf8, _scratch);
    _buffSB.append(_scratch);
}

void KeyboardWrapper::LogText(const char* what, std::u16string_view text) const {
    if (_secure) {
        VQRLog::Warning(kTag, "{0} ({1} hidden)", what, text.size());
    } else {
        VQRLog::Warning(kTag, "{0}{1}", what, engine::Utf16ToUtf8(text));
    }
}

// The committed text replaces the composed tail: with "hi wo" and 2 units composing, committing
// "world" leaves "hi world" and nothing composing.
void KeyboardWrapper::commitText(const std::string& text) {
    _removeComposingText(_composingLen);
    Append(text);
    LogText("commitText:", _scratch);
}

void KeyboardWrapper::ComposingTextEvent(const std::string& text) {
    _removeComposingText(_composingLen);
    Append(text);
    // Counted in UTF-16 units after conversion; the UTF-8 byte length would be too large for
    // non-ASCII text.
    _composingLen = static_cast<int>(_scratch.size());
}

// What the buffer no longer holds was taken by the field already: it becomes deletions there.
void KeyboardWrapper::_removeComposingText(int n) {
    VQRLog::Warning(kTag, "_removeComposingText len:{0}", n);
    const int held = static_cast<int>(_buffSB.size());
    const int removeLen = std::min(n, held);
    VQRLog::Warning(kTag, "_removeComposingText removeLen:{0}", removeLen);
    if (removeLen > 0) _buffSB.erase(static_cast<size_t>(held - removeLen));
    if (n > removeLen) _leftMoveLen += n - removeLen;
    _composingLen -= n;
    VQRLog::Warning(kTag, "_removeComposingText _composingLen:{0}", _composingLen);
}

// Takes from the composed tail first, then from committed text, then from the field. With "abc", 2
// units composing and beforeLen 4, "bc" goes first, then "a", and _leftMoveLen grows by 1.
void KeyboardWrapper::DeleteSurroundingText(int beforeLen, int) {
    const int composing = std::min(beforeLen, _composingLen);
    if (composing > 0) _removeComposingText(composing);
    beforeLen -= composing;
    if (beforeLen <= 0) return;
    const int held = static_cast<int>(_buffSB.size());
    if (held >= beforeLen) {
        _buffSB.erase(static_cast<size_t>(held - beforeLen));
    } else {
        _leftMoveLen += beforeLen - held;
        _buffSB.clear();
    }
}

// _composingLen survives on purpose of the next edit: the field now holds that tail. If 2 units
// were composing, a following commit finds the buffer empty and turns them into 2 deletions before
// its own text.
void KeyboardWrapper::Reset() {
    _leftMoveLen = 0;
    _isComposingBeforeInput = _composingLen > 0;
    _buffSB.clear();
}
