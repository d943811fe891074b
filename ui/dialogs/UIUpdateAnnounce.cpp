/*
 * Fills the announcement's widgets and runs one callback when it is confirmed. Init sets the
 * texts, starts the banner load and stores the callback; OnClick ignores clicks that IsYes does
 * not accept, closes the screen and then calls back.
 */
#include "ui/dialogs/UIUpdateAnnounce.h"

#include <utility>

#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetButton.h"
#include "resources/binders/ResCache.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/screens/ScreenFields.h"

void UIUpdateAnnounce::Init(const std::string& title, const std::string& message, const std::string& banner,
                            const std::string& buttonText, std::function<void()> callback) {
    dialogparts::SetText(TitleLabel, *this, title);
    dialogparts::SetText(MessageLabel, *this, message);
    // With no banner widget in the tree no load is started, and the rest of the screen is still
    // filled.
    if (engine::TextureWidget* picture = BannerTexture.Get(*this)) {
        ResCache::SetUITextureAsync(picture, banner, nullptr, true, 0, 0, 0, 1);
    }
    if (engine::WidgetButton* button = YesButton.Get(*this)) button->SetText(buttonText, true);
    _callback = std::move(callback);
}

void UIUpdateAnnounce::OnClick(engine::GameObject* go) {
    if (!dialogparts::IsYes(go)) return;
    // The local copy keeps the callback usable after Close, whatever becomes of the member.
    const std::function<void()> callback = _callback;
    Close();
    if (callback) callback();
}

engine::Component* UIUpdateAnnounce::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
