/*
 * Fills the ban notice from the caller's texts and the server's JSON, then counts the remaining
 * time down and passes on the clicked answer. Init has to run before Start, since Start looks once
 * at the seconds Init stored to decide whether a countdown is needed. The coroutine then owns the
 * third message label until the time runs out.
 */
#include "ui/dialogs/UIAccountBanned.h"

#include <utility>

#include "ui/dialogs/CountdownText.h"
#include "ui/dialogs/DialogJson.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/screens/ScreenFields.h"

namespace {

constexpr int kBanWithoutEnd = -1;

}  // namespace

void UIAccountBanned::Init(const std::string& title, const std::string& message, const std::string& message2,
                           const std::string& info, const std::string& yesText, const std::string& noText,
                           std::function<void(bool)> callback) {
    using dialogparts::SetText;
    SetText(TitleLabel, *this, title);
    SetText(MessageLabel, *this, message);
    SetText(MessageLabel2, *this, message2);
    const nlohmann::ordered_json server = dialogjson::Parse(info);
    const std::pair<const Label*, const char*> fields[] = {
        {&PlayerNameLabel, "player_name"},    {&PlayerIDLabel, "player_id"},       {&KingdomIDLabel, "kingdom_id"},
        {&PlayerLevelLabel, "player_level"},  {&BanReasonLabel, "ban_reason"},     {&PlayerNameLabel2, "player_name_v"},
        {&PlayerIDLabel2, "player_id_v"},     {&KingdomIDLabel2, "kingdom_id_v"},  {&PlayerLevelLabel2, "player_level_v"},
        {&BanReasonLabel2, "ban_reason_v"},
    };
    // A key the server left out gives empty text, which clears the label and whatever it showed
    // before.
    for (const auto& [label, key] : fields) SetText(*label, *this, dialogjson::Text(server, key));
    // Only -1 means a ban without end. A missing "ban_until_time" reads as 0 and takes the
    // countdown branch.
    if (dialogjson::Int(server, "ban_until_time") == kBanWithoutEnd) {
        SetText(MessageLabel3, *this, dialogjson::Text(server, "ban_forever"));
    } else {
        // The seconds left come from "ban_time"; "ban_until_time" serves only to choose the
        // branch.
        _bannedTime = dialogjson::Int(server, "ban_time");
        _bannedDesc = dialogjson::Text(server, "ban_until");
    }
    SetText(YesButtonText, *this, yesText);
    SetText(NoButtonText, *this, noText);
    _callback = std::move(callback);
}

void UIAccountBanned::Start() {
    if (_bannedTime > 0) StartCoroutine(Countdown());
}

engine::Routine UIAccountBanned::Countdown() {
    while (_bannedTime > 0) {
        // Shown before the wait, so a ban of 2 seconds displays 2, then 1, and the label is
        // emptied after the second wait.
        dialogparts::SetText(MessageLabel3, *this, countdowntext::Format(_bannedDesc, countdowntext::Banned(_bannedTime)));
        co_await engine::WaitForSeconds{1};
        --_bannedTime;
    }
    dialogparts::SetText(MessageLabel3, *this, "");
}

void UIAccountBanned::OnClick(engine::GameObject* go) { dialogparts::Answer(*this, _callback, go); }

engine::Component* UIAccountBanned::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
