#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/WidgetEvents.h"
#include "ui/html/NGUIHTML.h"

// Sets the HTML engine up for the widget kit when it wakes (the device, the link colours, the
// link message) and hands link touches to the scripts. With `updateTime`, the clock children of
// its object show the current time at every physics step.
class NGUIDemo : public engine::ScriptBehaviour, public engine::WidgetMessageReceiver {
    ENGINE_COMPONENT_TYPE(NGUIDemo)
public:
    static constexpr const char* kLinkFunction = "onLinkClicked";

    std::function<void(const std::string& link)> onLinkClick;
    engine::Ref<NGUIHTML> html;
    bool updateTime = false;

    NGUIHTML* getNguiHtml() const { return html.get(); }
    // Called by the link objects: the sender's link goes to the engine log and to onLinkClick.
    void onLinkClicked(engine::GameObject* sender);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { onLinkClick = nullptr; }
    void OnWidgetMessage(const std::string& function, engine::GameObject* sender) override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
