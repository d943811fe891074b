/*
 * Routes messages from Java by method name. OnJavaMessage sends keyboard edits to the
 * KeyboardMessages hooks and SDK replies to callbacks: BeCallFunc and ChatCallFunc share the
 * single onSdkCallback, while BeCallFunc2 picks one from onSdkCallbacks by the reply's opCode. A
 * message whose hook or callback is not set is dropped silently.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "core/StringExt.h"
#include "core/VQRLog.h"
#include "platform/KeyboardMessages.h"
#include "platform/VQRSDK.h"

namespace {

constexpr const char* kTag = "VQRSDK";
constexpr int kNoOpCode = -1;

// A hook is empty until ConnectKeyboard fills it, and calling an empty std::function would throw.
template <class F, class... A>
void toKeyboard(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

int numberOr0(const std::string& text) { return StringExt::ToInt32(text.c_str(), 0); }

// The integer member "opCode" of a JSON object; -1 for a reply without one. A reply that is not
// JSON, or whose code is not an integer, is logged and counts as having none.
int opCodeOf(const std::string& text) {
    // The false argument turns off exceptions: malformed text yields a discarded value, tested
    // next.
    const auto reply = nlohmann::json::parse(text, nullptr, false);
    if (reply.is_discarded()) {
        VQRLog::Warning(kTag, "a reply that is not JSON: {0}", text.substr(0, 200));
        return kNoOpCode;
    }
    // Valid JSON that is not an object, such as an array, ends here without a log entry.
    if (!reply.is_object() || !reply.contains("opCode")) return kNoOpCode;
    const auto& code = reply["opCode"];
    if (code.is_number_integer() && code.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        code.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(code.get<std::int64_t>());
    }
    if (code.is_number_unsigned() && code.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return static_cast<int>(code.get<std::uint64_t>());
    }
    VQRLog::Warning(kTag, "a reply whose opCode is not an integer: {0}", code.dump());
    return kNoOpCode;
}

}  // namespace

// The result says whether the name is known, not whether anyone handled the message: it is true
// even when no callback is set.
bool VQRSDK::OnJavaMessage(std::string_view method, const std::string& text) {
    if (method == "BeCallFunc") {
        BeCallFunc(text);
    } else if (method == "ChatCallFunc") {
        ChatCallFunc(text);
    } else if (method == "BeCallFunc2") {
        BeCallFunc2(text);
    } else if (method == "DeleteSurroundingText") {
        // "before:after"; a text without the colon changes nothing.
        const size_t colon = text.find(':');
        // "3:1" gives 3 before and 1 after the caret, while "3" alone is ignored.
        if (colon != std::string::npos) {
            toKeyboard(KeyboardMessages::deleteSurroundingText, numberOr0(text.substr(0, colon)),
                       numberOr0(text.substr(colon + 1)));
        }
    } else if (method == "KeyboardCommitText") {
        toKeyboard(KeyboardMessages::commitText, text);
    } else if (method == "ComposingTextEvent") {
        toKeyboard(KeyboardMessages::composingTextEvent, text);
    } else if (method == "FinishComposingTextEvent") {
        toKeyboard(KeyboardMessages::finishComposingTextEvent);
    } else if (method == "ComposingRegionEvent") {
        toKeyboard(KeyboardMessages::setComposingLength, numberOr0(text));
    } else if (method == "KeyboardVisiabilityChanged") {
        // Only the exact text "true" means visible; anything else, "True" included, hides.
        toKeyboard(KeyboardMessages::setVisible, text == "true");
    } else {
        return false;
    }
    return true;
}

// The callbacks are copied first: a callback may replace or remove itself.
void VQRSDK::BeCallFunc(const std::string& text) {
    if (const SdkCallback callback = onSdkCallback) callback(text);
}

void VQRSDK::ChatCallFunc(const std::string& text) { BeCallFunc(text); }

void VQRSDK::BeCallFunc2(const std::string& text) {
    // A reply without a code looks up -1, so a callback registered under -1 receives those
    // replies.
    const auto found = onSdkCallbacks.find(opCodeOf(text));
    if (found == onSdkCallbacks.end() || !found->second) return;
    const SdkCallback callback = found->second;
    callback(text);
}
