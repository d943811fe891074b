#pragma once
#include <functional>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/templates/TreeRef.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Text;
}

// The notice of an account deletion under way: a countdown to the deletion, once a second, in
// the server's format, then the server's "already deleted" text with only the no button.
// Server text that is not JSON shows neither, as the dialog cannot tell where the deletion is.
class UIAccountDelete : public UIBase {
    ENGINE_COMPONENT_TYPE(UIAccountDelete)
public:
    engine::TreeRef<engine::Text> TitleLabel;
    engine::TreeRef<engine::Text> DescLabel;
    engine::TreeRef<engine::GameObject> YesButton;
    engine::TreeRef<engine::GameObject> NoButton;
    engine::TreeRef<engine::Text> YesButtonText;
    engine::TreeRef<engine::Text> NoButtonText;
    int dueTime = 0;
    std::function<void(bool)> _callback;
    std::string descText;
    std::string deleteAlreadyText;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("TitleLabel", &UIAccountDelete::TitleLabel);
        visit("DescLabel", &UIAccountDelete::DescLabel);
        visit("YesButton", &UIAccountDelete::YesButton);
        visit("NoButton", &UIAccountDelete::NoButton);
        visit("YesButtonText", &UIAccountDelete::YesButtonText);
        visit("NoButtonText", &UIAccountDelete::NoButtonText);
    }

    // info: the server's JSON.
    void Init(const std::string& info, const std::string& yesText, const std::string& noText,
              std::function<void(bool)> callback);
    void Start() override;
    void OnClick(engine::GameObject* go) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void ShowTimeLeft();
    void ShowDeleted();
    void ShowUnreadable();
    engine::Routine Countdown();
};
