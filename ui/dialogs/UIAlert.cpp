/*
 * Sets up an alert's texts, buttons and callbacks, and reports how the player left it. The button
 * objects are not referenced directly but reached through their captions, and Init puts them back
 * where they stood once it has changed texts and visibility. A button click and the close button
 * have separate callbacks, and only the button click can leave the alert open.
 */
#include "ui/dialogs/UIAlert.h"

#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/screens/ScreenFields.h"

namespace {

// Null when the label is not found or has no parent, so callers must check before using the
// button.
engine::GameObject* buttonOf(const engine::TreeRef<engine::Text>& text, const engine::Component& owner) {
    engine::Text* label = text.Get(owner);
    engine::Transform* parent = label != nullptr ? label->transform()->parent() : nullptr;
    return parent != nullptr ? parent->gameObject() : nullptr;
}

}  // namespace

void UIAlert::Init(int kind, const std::string& title, const std::string& message, const std::string& yesText,
                   const std::string& noText, bool showClose, std::function<void(bool)> callback,
                   std::function<void()> closeCallback, bool closeOnClick) {
    clickCloseWnd = closeOnClick;
    dialogparts::SetText(TitleLabel, *this, title);
    dialogparts::SetText(MessageLabel, *this, message);
    engine::GameObject* yes = buttonOf(YesButtonText, *this);
    engine::GameObject* no = buttonOf(NoButtonText, *this);
    // Read before the captions and visibility change and written back last, so nothing those steps
    // do to the positions remains.
    const engine::Vector3 yesAt = yes != nullptr ? yes->transform()->localPosition() : engine::Vector3{};
    const engine::Vector3 noAt = no != nullptr ? no->transform()->localPosition() : engine::Vector3{};
    dialogparts::SetText(YesButtonText, *this, yesText);
    dialogparts::SetText(NoButtonText, *this, noText);
    dialogparts::SetActive(CloseButton, *this, showClose);
    _callback = std::move(callback);
    _closeCallback = std::move(closeCallback);
    // Both buttons are set explicitly, so an alert shown earlier with one button gets its second
    // back. Another kind leaves their visibility as it is.
    if (kind == kTwoButtons || kind == kOneButton) {
        if (yes != nullptr) yes->SetActive(true);
        if (no != nullptr) no->SetActive(kind == kTwoButtons);
    }
    if (yes != nullptr) yes->transform()->setLocalPosition(yesAt);
    if (no != nullptr) no->transform()->setLocalPosition(noAt);
}

// With clickCloseWnd false the alert stays open and keeps its callback, so each further click
// answers again.
void UIAlert::OnClick(engine::GameObject* go) { dialogparts::Answer(*this, _callback, go, clickCloseWnd); }

// The callback is taken before the alert closes: it may show the alert again.
void UIAlert::OnClickClose() {
    const std::function<void()> callback = _closeCallback;
    Close();
    if (callback) callback();
}

engine::Component* UIAlert::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
