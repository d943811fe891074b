/*
 * Connects a button's click to the screen above it: Awake adds the listener, and Fire looks up the
 * screen at click time and picks the operation by call.
 */
#include "ui/screens/ScreenButton.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/WidgetButton.h"
#include "ui/screens/ScreenFields.h"
#include "ui/screens/UIBase.h"

void ScreenButton::Awake() {
    // The listener holds a Ref rather than a bare this, so a click that comes after the component
    // is gone does nothing.
    const engine::Ref<ScreenButton> self(this);
    const auto fire = [self] {
        if (ScreenButton* button = self.get()) button->Fire();
    };
    if (auto* canvasButton = gameObject()->GetComponent<engine::Button>()) canvasButton->onClick().AddListener(fire);
    if (auto* widgetButton = gameObject()->GetComponent<engine::WidgetButton>()) widgetButton->onClick.AddListener(fire);
}

void ScreenButton::Fire() {
    UIBase* screen = gameObject()->GetComponentInParent<UIBase>();
    if (screen == nullptr) return;
    if (call == Call::OnClickClose) {
        screen->OnClickClose();
    } else {
        screen->OnClick(gameObject());
    }
}

engine::Component* ScreenButton::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}

// Declared in the global namespace beside the class, so the unqualified call in
// screenfields::ReadFields finds it through its argument type and prefers it to the general
// template. A missing key leaves out unchanged.
void ReadValue(const nlohmann::json& fields, const char* key, ScreenButton::Call& out) {
    std::string name;
    if (!engine::templatefields::Read(fields, key, name)) return;
    if (name == "OnClick") {
        out = ScreenButton::Call::OnClick;
    } else if (name == "OnClickClose") {
        out = ScreenButton::Call::OnClickClose;
    } else {
        engine::templatefields::Reject(key, "\"OnClick\" or \"OnClickClose\"");
    }
}
