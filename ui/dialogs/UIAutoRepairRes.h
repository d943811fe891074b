/*
 * Declares the dialog around a single table, VisitLabels, that ties a label's name and member to
 * its JSON key. Init walks the table to fill the texts, and VisitFields passes on the same rows
 * without the key, so a label added to the table is seen by both.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/templates/TreeRef.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Text;
}

// The network diagnosis result: the labels from the result's JSON; "btn_yes" closes it,
// "line_account" copies the shown account line and "btn_chat" asks for the support chat.
class UIAutoRepairRes : public UIBase {
    ENGINE_COMPONENT_TYPE(UIAutoRepairRes)
public:
    using Label = engine::TreeRef<engine::Text>;

    Label TitleLabel, MessageLabel, MessageLabel2, MessageLabel3, MessageLabel4;
    Label PlayerNameLabel, PlayerNameLabelV, PlayerIDLabel, PlayerIDLabelV, YesButtonText, ChatButtonText;
    // Either callback may be empty; OnClick tests it before the call.
    std::function<void()> _callback;
    std::function<void()> _chatCallback;

    // The labels and the result keys they show.
    template <class Visit>
    static void VisitLabels(Visit&& visit) {
        using R = UIAutoRepairRes;
        visit("TitleLabel", &R::TitleLabel, "title");
        visit("MessageLabel", &R::MessageLabel, "msg");
        visit("MessageLabel2", &R::MessageLabel2, "msg2");
        visit("MessageLabel3", &R::MessageLabel3, "msg3");
        // OnClick reads this label back when "line_account" is clicked, so the "msg4" text is what
        // reaches the clipboard.
        visit("MessageLabel4", &R::MessageLabel4, "msg4");
        visit("PlayerNameLabel", &R::PlayerNameLabel, "name");
        visit("PlayerNameLabelV", &R::PlayerNameLabelV, "name_v");
        visit("PlayerIDLabel", &R::PlayerIDLabel, "id");
        visit("PlayerIDLabelV", &R::PlayerIDLabelV, "id_v");
        visit("YesButtonText", &R::YesButtonText, "yes");
        visit("ChatButtonText", &R::ChatButtonText, "chat");
    }
    template <class Visit>
    static void VisitFields(Visit&& visit) {
        VisitLabels([&](const char* name, auto member, const char*) { visit(name, member); });
    }

    // A second call sets the label texts again and replaces both callbacks.
    void Init(const std::string& jsonStr, std::function<void()> callback, std::function<void()> chatCallback);
    void OnClick(engine::GameObject* go) override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
