/*
 * Shows one of three states of an account deletion: time left, already deleted, or unreadable
 * server text. Init picks the state and stores the due time, which Start then uses to decide
 * whether to run the countdown, so Init must come first. When the countdown ends, it moves the
 * notice to the deleted state by itself.
 */
#include "ui/dialogs/UIAccountDelete.h"

#include <utility>

#include "core/VQRLog.h"
#include "ui/dialogs/CountdownText.h"
#include "ui/dialogs/DialogJson.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/screens/ScreenFields.h"

void UIAccountDelete::Init(const std::string& info, const std::string& yesText, const std::string& noText,
                           std::function<void(bool)> callback) {
    const nlohmann::ordered_json server = dialogjson::Parse(info);
    dialogparts::SetText(TitleLabel, *this, dialogjson::Text(server, "title_name"));
    descText = dialogjson::Text(server, "desc_text");
    dueTime = dialogjson::Int(server, "due_time");
    deleteAlreadyText = dialogjson::Text(server, "delete_already_text");
    // Tested before the due time, because a null document also reads as 0 seconds and would
    // otherwise be shown as a finished deletion.
    if (server.is_null()) {
        dueTime = 0;
        ShowUnreadable();
    } else if (dueTime <= 0) {
        ShowDeleted();
    } else {
        // Shows the first text at once, without waiting for the coroutine that Start begins.
        ShowTimeLeft();
    }
    dialogparts::SetText(YesButtonText, *this, yesText);
    dialogparts::SetText(NoButtonText, *this, noText);
    _callback = std::move(callback);
}

void UIAccountDelete::ShowTimeLeft() {
    dialogparts::SetText(DescLabel, *this, countdowntext::Format(descText, countdowntext::Deletion(dueTime)));
}

void UIAccountDelete::ShowDeleted() {
    dialogparts::SetText(DescLabel, *this, deleteAlreadyText);
    // Hides the yes button and makes sure the no button is there, so the notice can still be
    // answered.
    dialogparts::SetActive(YesButton, *this, false);
    dialogparts::SetActive(NoButton, *this, true);
}

// The player can only dismiss the notice; nothing claims the account is gone.
void UIAccountDelete::ShowUnreadable() {
    VQRLog::Error("UIAccountDelete", "the deletion notice is not JSON");
    dialogparts::SetText(DescLabel, *this, "");
    dialogparts::SetActive(YesButton, *this, false);
    dialogparts::SetActive(NoButton, *this, true);
}

void UIAccountDelete::Start() {
    if (dueTime > 0) StartCoroutine(Countdown());
}

engine::Routine UIAccountDelete::Countdown() {
    // With 2 seconds due, the label shows 2, then 1, and turns to the deleted text after the
    // second wait.
    while (dueTime > 0) {
        ShowTimeLeft();
        co_await engine::WaitForSeconds{1};
        --dueTime;
    }
    ShowDeleted();
}

void UIAccountDelete::OnClick(engine::GameObject* go) { dialogparts::Answer(*this, _callback, go); }

engine::Component* UIAccountDelete::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
