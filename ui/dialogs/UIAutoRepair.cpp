/*
 * Runs a ping test through the Java bridge, optionally follows it with a log upload, and hands the
 * last reply to the caller after closing. Begin starts the ping, Pinged either finishes or starts
 * the upload, and Finish closes the screen and reports. A session number ties each reply to the
 * Init that asked for it; finishing, closing or a new Init changes the number, so late replies
 * fall away.
 */
#include "ui/dialogs/UIAutoRepair.h"

#include <exception>
#include <utility>

#include "core/VQRLog.h"
#include "platform/VQRSDK.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/LogFileCheck.h"
#include "ui/screens/ScreenFields.h"

namespace {

constexpr const char* kTag = "UIAutoRepair";

// A Java call that fails leaves the screen open, as a reply that never comes would.
template <class Call>
void toJava(const char* what, Call call) {
    VQRSDK* sdk = VQRSDK::Instance();
    if (sdk == nullptr) {
        VQRLog::Error(kTag, "{0}: the Java bridge is missing", what);
        return;
    }
    try {
        call(*sdk);
    } catch (const std::exception& failure) {
        VQRLog::Error(kTag, "{0} failed: {1}", what, failure.what());
    }
}

}  // namespace

void UIAutoRepair::Init(const std::string& title, const std::string& message, const std::string& urls, bool inGame,
                        bool showClose, std::function<void(const std::string&)> callback,
                        std::function<void()> closeCallback) {
    // No upload data means that the ping's reply is already the final one.
    Begin(title, message, urls, inGame, showClose, std::move(callback), std::move(closeCallback), std::nullopt);
}

void UIAutoRepair::Init(const std::string& title, const std::string& message, const std::string& urls, bool inGame,
                        const std::string& playerID, const std::string& logPath, bool showClose,
                        std::function<void(const std::string&)> callback, std::function<void()> closeCallback) {
    Begin(title, message, urls, inGame, showClose, std::move(callback), std::move(closeCallback),
          Upload{playerID, logPath});
}

// Each Init starts a session of its own: a reply of an earlier one is not this one's.
template <class F>
auto UIAutoRepair::WhileWaiting(F step) {
    // Copies the session number at the moment of the call and holds the screen through a Ref, so
    // the reply can arrive after the screen is gone.
    return [screen = engine::Ref<UIAutoRepair>(this), session = _session, step](const std::string& json) {
        UIAutoRepair* open = screen.get();
        // If Init made the session 1 and closing made it 2, a reply still carrying 1 is dropped
        // here.
        if (open != nullptr && open->_session == session) step(*open, json);
    };
}

void UIAutoRepair::Begin(const std::string& title, const std::string& message, const std::string& urls, bool inGame,
                         bool showClose, std::function<void(const std::string&)> callback,
                         std::function<void()> closeCallback, std::optional<Upload> upload) {
    dialogparts::SetText(TitleLabel, *this, title);
    dialogparts::SetText(MessageLabel, *this, message);
    dialogparts::SetActive(CloseButton, *this, showClose);
    _callback = std::move(callback);
    _closeCallback = std::move(closeCallback);
    // Has to come before WhileWaiting, which would otherwise capture the previous session and have
    // this ping's reply ignored.
    ++_session;
    auto pinged = WhileWaiting([upload](UIAutoRepair& screen, const std::string& json) { screen.Pinged(json, upload); });
    toJava("the ping test", [&](VQRSDK& sdk) { sdk.GetPingRes2(kPingOpCode, urls, inGame, pinged); });
}

void UIAutoRepair::Pinged(const std::string& json, const std::optional<Upload>& upload) {
    if (!upload) {
        Finish(json);
        return;
    }
    // Checked only now, after the ping, so the file must exist at this point and not when Init was
    // called.
    const std::optional<std::string> file = LogFileToUpload(upload->logPath);
    if (!file) {
        VQRLog::Error(kTag, "not uploaded, not a file of the log folder: {0}", upload->logPath);
        // A refused log file does not cost the caller the ping result: its JSON is reported as if
        // no upload had been asked for.
        Finish(json);
        return;
    }
    // The session is still the ping's, so closing the screen during the upload discards this reply
    // as well.
    auto uploaded = WhileWaiting([](UIAutoRepair& screen, const std::string& reply) { screen.Finish(reply); });
    toJava("the log upload",
           [&](VQRSDK& sdk) { sdk.UpLoadGameLogFile2(kUploadOpCode, upload->playerID, *file, uploaded); });
}

// The callbacks are taken first: the screen is gone once it has closed.
void UIAutoRepair::Finish(const std::string& json) {
    const std::function<void(const std::string&)> callback = std::exchange(_callback, nullptr);
    _closeCallback = nullptr;
    // A second reply to the same request no longer matches and cannot finish the screen twice.
    ++_session;
    Close();
    if (callback) callback(json);
}

void UIAutoRepair::OnClickClose() {
    const std::function<void()> callback = std::exchange(_closeCallback, nullptr);
    _callback = nullptr;
    // Raised before the ping is cancelled, so a reply that the cancelling itself might bring is
    // already out of date.
    ++_session;
    Close();
    toJava("cancelling the ping test", [](VQRSDK& sdk) { sdk.CancelPing(); });
    // Reached even when the cancel call throws a standard exception, since toJava logs it and
    // returns.
    if (callback) callback();
}

// Leaves the session running: a reply still closes the screen, but nobody is called.
void UIAutoRepair::ClearCallback() {
    _callback = nullptr;
    _closeCallback = nullptr;
}

engine::Component* UIAutoRepair::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
