/*
 * Declares one interface per event, so a component inherits just those it wants to answer.
 * Pointer, drag, drop and scroll events carry the PointerEventData record, while selection, submit
 * and cancel carry the plain BaseEventData. Both come by mutable reference, so what one handler
 * changes, such as the used flag, is visible to the sender and to later handlers given the same
 * record.
 */
#pragma once
#include "engine/canvas/events/EventData.h"

namespace engine {

// What a component answers to; the event system finds handlers by these bases.
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& data) = 0; };
// Sent from the object left up through its parents, child first.
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& data) = 0; };
struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& data) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& data) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& data) = 0; };
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& data) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(PointerEventData& data) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void OnEndDrag(PointerEventData& data) = 0; };
struct DropHandler { virtual ~DropHandler() = default; virtual void OnDrop(PointerEventData& data) = 0; };
struct ScrollHandler { virtual ~ScrollHandler() = default; virtual void OnScroll(PointerEventData& data) = 0; };
// By the time this runs the event system already reports the new object as selected, and selection
// changes made from inside it are ignored.
struct SelectHandler { virtual ~SelectHandler() = default; virtual void OnSelect(BaseEventData& data) = 0; };
// Runs while the old object is still the selected one.
struct DeselectHandler { virtual ~DeselectHandler() = default; virtual void OnDeselect(BaseEventData& data) = 0; };
struct UpdateSelectedHandler { virtual ~UpdateSelectedHandler() = default; virtual void OnUpdateSelected(BaseEventData& data) = 0; };
// Has no pointer button to check.
struct SubmitHandler { virtual ~SubmitHandler() = default; virtual void OnSubmit(BaseEventData& data) = 0; };
struct CancelHandler { virtual ~CancelHandler() = default; virtual void OnCancel(BaseEventData& data) = 0; };

}  // namespace engine
