/*
 * Declares the ban notice with its labels, its countdown state and the callback for the player's
 * answer. Init stores the state, Start and the private coroutine consume it, and OnClick uses the
 * callback. The label references are also listed by name in VisitFields; the state and the
 * callback are not.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/templates/TreeRef.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Text;
}

// The account-banned notice: the server's captions and values, and either "ban forever" text
// or a countdown of the time left, once a second, in the server's format.
class UIAccountBanned : public UIBase {
    ENGINE_COMPONENT_TYPE(UIAccountBanned)
public:
    using Label = engine::TreeRef<engine::Text>;

    // MessageLabel3 is the one that carries the lasting ban text or the running countdown.
    Label TitleLabel, MessageLabel, MessageLabel2, MessageLabel3;
    // In these pairs the plain label takes the server key of the same meaning, such as
    // "player_name", and the one ending in 2 takes the key with "_v" added.
    Label PlayerNameLabel, PlayerNameLabel2, PlayerIDLabel, PlayerIDLabel2, KingdomIDLabel, KingdomIDLabel2;
    Label PlayerLevelLabel, PlayerLevelLabel2, BanReasonLabel, BanReasonLabel2;
    Label YesButtonText, NoButtonText;
    // Seconds left, lowered once a second by the countdown. At 0 or below, Start begins no
    // countdown.
    int _bannedTime = 0;
    // The default format is the bare time; Init replaces it when the ban has an end.
    std::string _bannedDesc = "{1}";
    // May be empty: a click then only closes the notice.
    std::function<void(bool)> _callback;

    // Pairs each label's name with its member pointer. A label added to the class is not visited
    // until it gets a line here too.
    template <class Visit>
    static void VisitFields(Visit&& visit) {
        using B = UIAccountBanned;
        visit("TitleLabel", &B::TitleLabel);
        visit("MessageLabel", &B::MessageLabel);
        visit("MessageLabel2", &B::MessageLabel2);
        visit("MessageLabel3", &B::MessageLabel3);
        visit("PlayerNameLabel", &B::PlayerNameLabel);
        visit("PlayerNameLabel2", &B::PlayerNameLabel2);
        visit("PlayerIDLabel", &B::PlayerIDLabel);
        visit("PlayerIDLabel2", &B::PlayerIDLabel2);
        visit("KingdomIDLabel", &B::KingdomIDLabel);
        visit("KingdomIDLabel2", &B::KingdomIDLabel2);
        visit("PlayerLevelLabel", &B::PlayerLevelLabel);
        visit("PlayerLevelLabel2", &B::PlayerLevelLabel2);
        visit("BanReasonLabel", &B::BanReasonLabel);
        visit("BanReasonLabel2", &B::BanReasonLabel2);
        visit("YesButtonText", &B::YesButtonText);
        visit("NoButtonText", &B::NoButtonText);
    }

    // info: the server's JSON.
    void Init(const std::string& title, const std::string& message, const std::string& message2,
              const std::string& info, const std::string& yesText, const std::string& noText,
              std::function<void(bool)> callback);
    void Start() override;
    void OnClick(engine::GameObject* go) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    engine::Routine Countdown();
};
