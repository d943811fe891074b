#pragma once
#include <functional>
#include <string>

#include "engine/templates/TreeRef.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Label;
class TextureWidget;
class WidgetButton;
}  // namespace engine

// An update announcement on the widget kit: title, message, a banner picture loaded with a
// placeholder while it arrives, and one button that closes it.
class UIUpdateAnnounce : public UIBase {
    ENGINE_COMPONENT_TYPE(UIUpdateAnnounce)
public:
    engine::TreeRef<engine::Label> TitleLabel;
    engine::TreeRef<engine::Label> MessageLabel;
    engine::TreeRef<engine::TextureWidget> BannerTexture;
    engine::TreeRef<engine::WidgetButton> YesButton;
    std::function<void()> _callback;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("TitleLabel", &UIUpdateAnnounce::TitleLabel);
        visit("MessageLabel", &UIUpdateAnnounce::MessageLabel);
        visit("BannerTexture", &UIUpdateAnnounce::BannerTexture);
        visit("YesButton", &UIUpdateAnnounce::YesButton);
    }

    // banner: a texture resource path.
    void Init(const std::string& title, const std::string& message, const std::string& banner,
              const std::string& buttonText, std::function<void()> callback);
    void OnClick(engine::GameObject* go) override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
