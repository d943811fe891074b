/*
 * Tracks pointer, selection and interactable flags for a control and derives its state from them
 * on request. The event handlers only record what happened; IsPressed and currentSelectionState
 * combine those flags with the group check when asked. Selection goes through the event system,
 * which reports back by OnSelect and OnDeselect.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so turning interaction back on does not bring the control back as
    // pressed.
    if (!on) pointerDown_ = false;
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(transform()); }

bool Selectable::IsPressed() const { return isActiveAndEnabled() && IsInteractable() && pointerDown_; }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a control that is held, selected and hovered at once reports
    // Pressed, and Disabled outranks them all.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject(), &data);
    }
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    // Cleared without an interactable check, so a press still ends if interaction was forbidden
    // while the button was held.
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // Does nothing during a selection change already under way, which keeps selection callbacks
    // from starting a nested one.
    if (system != nullptr && !system->alreadySelecting()) system->SetSelectedGameObject(gameObject());
}

void Selectable::OnDisable() {
    // Resets the tracked input, so the control does not carry an old press, hover or selection
    // into its next enabling.
    pointerDown_ = pointerInside_ = hasSelection_ = false;
}

void Selectable::CopySelectableTo(Selectable& copy) const {
    copy.interactable_ = interactable_;
    copy.transition = transition;
    copy.colors = colors;
    copy.targetGraphic = targetGraphic;
    copy.setEnabled(enabled());
}

}  // namespace engine
