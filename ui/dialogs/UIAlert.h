#pragma once
#include <functional>
#include <string>

#include "engine/templates/TreeRef.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Text;
}

// A one-button (kind 1) or two-button (kind 2) alert with an optional close button. "btn_yes"
// answers true, any other button false; with clickCloseWnd the alert closes before answering.
class UIAlert : public UIBase {
    ENGINE_COMPONENT_TYPE(UIAlert)
public:
    static constexpr int kOneButton = 1;
    static constexpr int kTwoButtons = 2;

    engine::TreeRef<engine::Text> TitleLabel;
    engine::TreeRef<engine::Text> MessageLabel;
    // The yes and no buttons are the parents of their texts.
    engine::TreeRef<engine::Text> YesButtonText;
    engine::TreeRef<engine::Text> NoButtonText;
    engine::TreeRef<engine::GameObject> CloseButton;
    std::function<void(bool)> _callback;
    std::function<void()> _closeCallback;
    bool clickCloseWnd = true;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("TitleLabel", &UIAlert::TitleLabel);
        visit("MessageLabel", &UIAlert::MessageLabel);
        visit("YesButtonText", &UIAlert::YesButtonText);
        visit("NoButtonText", &UIAlert::NoButtonText);
        visit("CloseButton", &UIAlert::CloseButton);
        visit("clickCloseWnd", &UIAlert::clickCloseWnd);
    }

    void Init(int kind, const std::string& title, const std::string& message, const std::string& yesText,
              const std::string& noText, bool showClose, std::function<void(bool)> callback,
              std::function<void()> closeCallback, bool clickCloseWnd);
    void OnClick(engine::GameObject* go) override;
    void OnClickClose() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
