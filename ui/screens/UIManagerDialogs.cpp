/*
 * Opens the framework's dialogs by handing each call's arguments to ShowScreen, which finds the
 * open screen of that name or builds one, then runs its Init. No state is kept here; the screens
 * are held in UIManager's registry. When no screen results, Init is skipped, the caller gets null
 * and the callbacks are released without being called, so a caller waiting on one has to check the
 * returned pointer.
 */
#include <utility>

#include "ui/dialogs/UIAccountBanned.h"
#include "ui/dialogs/UIAccountDelete.h"
#include "ui/dialogs/UIAlert.h"
#include "ui/dialogs/UIAutoRepair.h"
#include "ui/dialogs/UIAutoRepairRes.h"
#include "ui/dialogs/UITimedScreen.h"
#include "ui/dialogs/UIUpdateAnnounce.h"
#include "ui/screens/UIManager.h"

// The callback is taken by value and moved through the forwarding arguments into Init, so the
// local one must not be used after this call.
UISplash* UIManager::ShowSplash(Callback callback) { return ShowScreen<UISplash>(kSplash, std::move(callback)); }

UIKoInform* UIManager::ShowKoInform(Callback callback) {
    return ShowScreen<UIKoInform>(kKoInform, std::move(callback));
}

// Six neighbouring parameters are all strings, so swapping two of them still compiles; their order
// here has to match the one UIAccountBanned::Init expects.
UIAccountBanned* UIManager::ShowBanned(const std::string& title, const std::string& message,
                                       const std::string& message2, const std::string& info, const std::string& yesText,
                                       const std::string& noText, BoolCallback callback) {
    return ShowScreen<UIAccountBanned>(kAccountBanned, title, message, message2, info, yesText, noText,
                                       std::move(callback));
}

// The name and the screen type belong together: for a name already open, the lookup casts the
// registered screen to the requested type and gives null if they differ.
UIAccountDelete* UIManager::ShowDelete(const std::string& info, const std::string& yesText, const std::string& noText,
                                       BoolCallback callback) {
    return ShowScreen<UIAccountDelete>(kAccountDelete, info, yesText, noText, std::move(callback));
}

// Shares the name kAlert with ShowAlert, so the two never stand side by side: calling one while
// the other's screen is open gives that same object new arguments, and both callers then hold the
// same pointer.
UIAlert* UIManager::ShowConfirmAlert(const std::string& title, const std::string& message, const std::string& yesText,
                                     bool showClose, BoolCallback callback, Callback closeCallback,
                                     bool clickCloseWnd) {
    // The empty string fills the place of the second button's text, because both alert forms pass
    // the same argument list and differ in the leading kOneButton or kTwoButtons.
    return ShowScreen<UIAlert>(kAlert, UIAlert::kOneButton, title, message, yesText, "", showClose, std::move(callback),
                               std::move(closeCallback), clickCloseWnd);
}

UIAlert* UIManager::ShowAlert(const std::string& title, const std::string& message, const std::string& yesText,
                              const std::string& noText, bool showClose, BoolCallback callback, Callback closeCallback,
                              bool clickCloseWnd) {
    return ShowScreen<UIAlert>(kAlert, UIAlert::kTwoButtons, title, message, yesText, noText, showClose,
                               std::move(callback), std::move(closeCallback), clickCloseWnd);
}

UIUpdateAnnounce* UIManager::ShowUpdateAnnounce(const std::string& title, const std::string& message,
                                                const std::string& banner, const std::string& buttonText,
                                                Callback callback) {
    return ShowScreen<UIUpdateAnnounce>(kUpdateAnnounce, title, message, banner, buttonText, std::move(callback));
}

// Both overloads lead to the one screen kAutoRepair; this one leaves out playerID and logPath and
// so uses a shorter Init argument list.
UIAutoRepair* UIManager::ShowAutoRepair(const std::string& title, const std::string& message, const std::string& urls,
                                        bool inGame, bool showClose, TextCallback callback, Callback closeCallback) {
    return ShowScreen<UIAutoRepair>(kAutoRepair, title, message, urls, inGame, showClose, std::move(callback),
                                    std::move(closeCallback));
}

UIAutoRepair* UIManager::ShowAutoRepair(const std::string& title, const std::string& message, const std::string& urls,
                                        bool inGame, const std::string& playerID, const std::string& logPath,
                                        bool showClose, TextCallback callback, Callback closeCallback) {
    return ShowScreen<UIAutoRepair>(kAutoRepair, title, message, urls, inGame, playerID, logPath, showClose,
                                    std::move(callback), std::move(closeCallback));
}

// The JSON text is passed on unparsed. The two callbacks have the same type, so only their order
// tells the general one from the chat one.
UIAutoRepairRes* UIManager::ShowAutoRepairRes(const std::string& jsonStr, Callback callback, Callback chatCallback) {
    return ShowScreen<UIAutoRepairRes>(kAutoRepairRes, jsonStr, std::move(callback), std::move(chatCallback));
}
