#pragma once
#include <string>

#include "engine/canvas/KitEvent.h"
#include "engine/widgets/ButtonColor.h"

namespace engine {

// The widget kit's button: a click raises `onClick` while the button is enabled.
class WidgetButton : public ButtonColor {
    ENGINE_COMPONENT_TYPE(WidgetButton)
public:
    KitEvent<> onClick;
    // The button being clicked while its listeners run.
    inline static WidgetButton* current = nullptr;

    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool on);
    // Sets the text of the button's label (the first below it); with `style` the label also
    // gets a shadow at distance (3, 3).
    void SetText(const std::string& text, bool style);

    void OnClick() override;
    Component* CloneOnto(GameObject& target) const override;

protected:
    void HandleDestroy() override { onClick.RemoveAllListeners(); }

private:
    bool isEnabled_ = true;
};

}  // namespace engine
