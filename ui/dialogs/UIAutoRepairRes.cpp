/*
 * Fills a result dialog from a JSON string and answers its clicks. Init parses the text once,
 * walks the label table of the header and keeps both callbacks; OnClick later picks the action by
 * the clicked object's name.
 */
#include "ui/dialogs/UIAutoRepairRes.h"

#include <utility>

#include "engine/canvas/Text.h"
#include "engine/services/Clipboard.h"
#include "ui/dialogs/DialogJson.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/screens/ScreenFields.h"

void UIAutoRepairRes::Init(const std::string& jsonStr, std::function<void()> callback,
                           std::function<void()> chatCallback) {
    const nlohmann::ordered_json result = dialogjson::Parse(jsonStr);
    // `member` is a pointer to a member, so one lambda can fill the labels row by row.
    VisitLabels([&](const char*, auto member, const char* key) {
        dialogparts::SetText(this->*member, *this, dialogjson::Text(result, key));
    });
    _callback = std::move(callback);
    _chatCallback = std::move(chatCallback);
}

// The account line is copied as it is shown, not as the result gave it.
void UIAutoRepairRes::OnClick(engine::GameObject* go) {
    const std::string name = go != nullptr ? go->name() : std::string();
    if (name == "btn_yes") {
        // Copied before Close, so the call after it no longer reads a member of the closed screen.
        const std::function<void()> callback = _callback;
        Close();
        if (callback) callback();
    } else if (name == "line_account") {
        if (engine::Text* line = MessageLabel4.Get(*this)) engine::Clipboard::systemCopyBuffer = line->text();
    } else if (name == "btn_chat") {
        if (const std::function<void()> chat = _chatCallback) chat();
    }
}

engine::Component* UIAutoRepairRes::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
