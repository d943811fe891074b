/*
 * Turns clicks and submits into the guide-click and click events, and left-button down and up into
 * the press event. Both click paths meet in Press, which checks that the button is active and
 * interactable.
 */
#include "engine/canvas/Button.h"

#include "engine/scene/GameObject.h"

namespace engine {

Button::ClickEvent& Button::onClick() {
    // The flags are set by access alone, whether or not the caller then adds a listener.
    isAddListerner = true;
    isOnlyAddClickListerner = true;
    return m_OnClick;
}

Button::ClickEvent& Button::onGuideClick() {
    isAddListerner = true;
    isOnlyAddGuideListerner = true;
    return m_OnGuideClick;
}

Button::PressEvent* Button::OnPress() {
    isAddListerner = true;
    return m_OnPress.get();
}

Button::PressEvent& Button::CreatePressEvent() {
    isAddListerner = true;
    // An existing event is kept, so repeated calls do not lose its listeners.
    if (!m_OnPress) m_OnPress = std::make_unique<PressEvent>();
    return *m_OnPress;
}

void Button::ReportName() const {
    const std::string& name = gameObject()->name();
    if (!name.empty() && clickNameCallFun) clickNameCallFun(name);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isOnlyAddClickListerner) ReportName();
    m_OnGuideClick.Invoke();
    if (isOnlyAddGuideListerner) ReportName();
    m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    if (isOnOffMaskMark) {
        // The mark is shared by all buttons and taken before Press makes its checks, so even a
        // click on a disabled button uses it up. Submit does not consult it.
        if (maskMark) return;
        maskMark = true;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::RaisePress(const PointerEventData& data) {
    if (data.button == InputButton::Left && m_OnPress) m_OnPress->Invoke(IsPressed());
}

void Button::OnPointerDown(PointerEventData& data) {
    // The base class goes first so that IsPressed, read in RaisePress, reflects this event.
    Selectable::OnPointerDown(data);
    RaisePress(data);
}

void Button::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    RaisePress(data);
}

// Listeners hold script callbacks; they go with the button.
void Button::OnDestroy() {
    m_OnClick.RemoveAllListeners();
    m_OnGuideClick.RemoveAllListeners();
    m_OnPress.reset();
}

Component* Button::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Button>();
    // Only the Selectable part is copied; the clone starts without listeners and with its flags
    // unset.
    CopySelectableTo(*copy);
    return copy;
}

}  // namespace engine
