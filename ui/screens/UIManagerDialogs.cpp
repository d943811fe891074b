#include <utility>

#include "ui/dialogs/UIAccountBanned.h"
#include "ui/dialogs/UIAccountDelete.h"
#include "ui/dialogs/UIAlert.h"
#include "ui/dialogs/UIAutoRepair.h"
#include "ui/dialogs/UIAutoRepairRes.h"
#include "ui/dialogs/UITimedScreen.h"
#include "ui/dialogs/UIUpdateAnnounce.h"
#include "ui/screens/UIManager.h"

// Each dialog is built (or found open) and then given the operation's arguments.
UISplash* UIManager::ShowSplash(Callback callback) {
    UISplash* splash = InitUIComponent<UISplash>(kSplash);
    if (splash != nullptr) splash->Init(std::move(callback));
    return splash;
}

UIKoInform* UIManager::ShowKoInform(Callback callback) {
    UIKoInform* inform = InitUIComponent<UIKoInform>(kKoInform);
    if (inform != nullptr) inform->Init(std::move(callback));
    return inform;
}

UIAccountBanned* UIManager::ShowBanned(const std::string& title, const std::string& message,
                                       const std::string& message2, const std::string& info,
                                       const std::string& yesText, const std::string& noText, BoolCallback callback) {
    UIAccountBanned* banned = InitUIComponent<UIAccountBanned>(kAccountBanned);
    if (banned != nullptr) banned->Init(title, message, message2, info, yesText, noText, std::move(callback));
    return banned;
}

UIAccountDelete* UIManager::ShowDelete(const std::string& info, const std::string& yesText, const std::string& noText,
                                       BoolCallback callback) {
    UIAccountDelete* notice = InitUIComponent<UIAccountDelete>(kAccountDelete);
    if (notice != nullptr) notice->Init(info, yesText, noText, std::move(callback));
    return notice;
}

UIAlert* UIManager::ShowConfirmAlert(const std::string& title, const std::string& message, const std::string& yesText,
                                     bool showClose, BoolCallback callback, Callback closeCallback,
                                     bool clickCloseWnd) {
    UIAlert* alert = InitUIComponent<UIAlert>(kAlert);
    if (alert != nullptr) {
        alert->Init(UIAlert::kOneButton, title, message, yesText, "", showClose, std::move(callback),
                    std::move(closeCallback), clickCloseWnd);
    }
    return alert;
}

UIAlert* UIManager::ShowAlert(const std::string& title, const std::string& message, const std::string& yesText,
                              const std::string& noText, bool showClose, BoolCallback callback, Callback closeCallback,
                              bool clickCloseWnd) {
    UIAlert* alert = InitUIComponent<UIAlert>(kAlert);
    if (alert != nullptr) {
        alert->Init(UIAlert::kTwoButtons, title, message, yesText, noText, showClose, std::move(callback),
                    std::move(closeCallback), clickCloseWnd);
    }
    return alert;
}

UIUpdateAnnounce* UIManager::ShowUpdateAnnounce(const std::string& title, const std::string& message,
                                                const std::string& banner, const std::string& buttonText,
                                                Callback callback) {
    UIUpdateAnnounce* announce = InitUIComponent<UIUpdateAnnounce>(kUpdateAnnounce);
    if (announce != nullptr) announce->Init(title, message, banner, buttonText, std::move(callback));
    return announce;
}

UIAutoRepair* UIManager::ShowAutoRepair(const std::string& title, const std::string& message, const std::string& urls,
                                        bool inGame, bool showClose, TextCallback callback, Callback closeCallback) {
    UIAutoRepair* repair = InitUIComponent<UIAutoRepair>(kAutoRepair);
    if (repair != nullptr) {
        repair->Init(title, message, urls, inGame, showClose, std::move(callback), std::move(closeCallback));
    }
    return repair;
}

UIAutoRepair* UIManager::ShowAutoRepair(const std::string& title, const std::string& message, const std::string& urls,
                                        bool inGame, const std::string& playerID, const std::string& logPath,
                                        bool showClose, TextCallback callback, Callback closeCallback) {
    UIAutoRepair* repair = InitUIComponent<UIAutoRepair>(kAutoRepair);
    if (repair != nullptr) {
        repair->Init(title, message, urls, inGame, playerID, logPath, showClose, std::move(callback),
                     std::move(closeCallback));
    }
    return repair;
}

UIAutoRepairRes* UIManager::ShowAutoRepairRes(const std::string& jsonStr, Callback callback, Callback chatCallback) {
    UIAutoRepairRes* result = InitUIComponent<UIAutoRepairRes>(kAutoRepairRes);
    if (result != nullptr) result->Init(jsonStr, std::move(callback), std::move(chatCallback));
    return result;
}
