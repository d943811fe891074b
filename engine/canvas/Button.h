#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Selectable.h"

namespace engine {

// The canvas kit's button. A press (a left click, or submit on the selected button) raises
// the guide-click event first, then the click event, reporting the object's name to
// `clickNameCallFun` before each of them that has been reached through its accessor. With
// `isOnOffMaskMark` on, at most one click is handled per event-system frame. The press event
// tells listeners the pressed state on left-button down and up.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENGINE_COMPONENT_TYPE(Button)
public:
    using ClickEvent = KitEvent<>;
    using PressEvent = KitEvent<bool>;

    // Reaching an event through these marks the button as listened to.
    ClickEvent& onClick();
    ClickEvent& onGuideClick();
    // Null until created; reaching it creates nothing.
    PressEvent* OnPress();
    PressEvent& CreatePressEvent();
    bool GetIsAddListerner() const { return isAddListerner; }

    bool isAddListerner = false;
    bool isOnlyAddClickListerner = false;
    bool isOnlyAddGuideListerner = false;

    inline static std::function<void(const std::string&)> clickNameCallFun;
    inline static bool maskMark = false;
    inline static bool isOnOffMaskMark = false;

    void Press();
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnDestroy() override;

private:
    void ReportName() const;
    void RaisePress(const PointerEventData& data);

    ClickEvent m_OnClick;
    ClickEvent m_OnGuideClick;
    std::unique_ptr<PressEvent> m_OnPress;
};

}  // namespace engine
