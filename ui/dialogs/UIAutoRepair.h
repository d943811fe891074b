#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/templates/TreeRef.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Text;
}

// The network diagnosis screen: it runs the Java layer's ping test of the given addresses
// and, in its long form, then uploads the player's game log; the last reply's JSON goes to the
// callback once the screen has closed. Closing it cancels the ping; a reply after that is
// ignored. It repairs nothing itself: the scripts decide what to do with the reply.
class UIAutoRepair : public UIBase {
    ENGINE_COMPONENT_TYPE(UIAutoRepair)
public:
    static constexpr int kPingOpCode = 20;
    static constexpr int kUploadOpCode = 21;

    engine::TreeRef<engine::Text> TitleLabel;
    engine::TreeRef<engine::Text> MessageLabel;
    engine::TreeRef<engine::GameObject> CloseButton;
    std::function<void(const std::string&)> _callback;
    std::function<void()> _closeCallback;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("TitleLabel", &UIAutoRepair::TitleLabel);
        visit("MessageLabel", &UIAutoRepair::MessageLabel);
        visit("CloseButton", &UIAutoRepair::CloseButton);
    }

    void Init(const std::string& title, const std::string& message, const std::string& urls, bool inGame,
              bool showClose, std::function<void(const std::string&)> callback, std::function<void()> closeCallback);
    // With the log upload after the ping; only a file of the log folder is uploaded.
    void Init(const std::string& title, const std::string& message, const std::string& urls, bool inGame,
              const std::string& playerID, const std::string& logPath, bool showClose,
              std::function<void(const std::string&)> callback, std::function<void()> closeCallback);
    void ClearCallback();
    void OnClickClose() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    struct Upload {
        std::string playerID;
        std::string logPath;
    };
    void Begin(const std::string& title, const std::string& message, const std::string& urls, bool inGame,
               bool showClose, std::function<void(const std::string&)> callback,
               std::function<void()> closeCallback, std::optional<Upload> upload);
    void Pinged(const std::string& json, const std::optional<Upload>& upload);
    void Finish(const std::string& json);
    // A reply for this screen while it is still open and still waiting for it.
    template <class F>
    auto WhileWaiting(F step);

    int _session = 0;
};
