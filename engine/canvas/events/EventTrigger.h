/*
 * Lets code attach callbacks to an object's input events without writing a handler class. Each
 * handler override passes its event, tagged with a kind, to one private function that walks the
 * stored entries and invokes the matching callbacks. Entries are added at run time and live until
 * they are cleared or the component is destroyed.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/canvas/KitEvent.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, UpdateSelected,
    Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel
};

// Receives every event of its object and raises the entries of that kind, in the order they
// were added; several entries may share a kind.
class EventTrigger : public Behaviour,
                     public PointerEnterHandler, public PointerExitHandler, public PointerDownHandler,
                     public PointerUpHandler, public PointerClickHandler, public InitializePotentialDragHandler,
                     public BeginDragHandler, public DragHandler, public EndDragHandler, public DropHandler,
                     public ScrollHandler, public SelectHandler, public DeselectHandler,
                     public UpdateSelectedHandler, public SubmitHandler, public CancelHandler {
    ENGINE_COMPONENT_TYPE(EventTrigger)
public:
    using TriggerEvent = KitEvent<BaseEventData&>;
    // One callback list bound to one kind of event. The default kind matters only for an entry
    // built by hand, since AddEntry overwrites it at once.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    // Entries stay where they are while the trigger runs them.
    Entry& AddEntry(EventTriggerType type);
    // The list itself is read-only here, but the entries are reached through pointers and can
    // still be changed, so a caller may add listeners to an existing entry.
    const std::vector<std::unique_ptr<Entry>>& triggers() const { return triggers_; }
    void ClearTriggers() { triggers_.clear(); }

    // Pointer events reach the callbacks as BaseEventData&, so a callback that needs the position
    // or delta has to cast back to PointerEventData.
    void OnPointerEnter(PointerEventData& d) override { Raise(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Raise(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Raise(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Raise(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Raise(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Raise(EventTriggerType::InitializePotentialDrag, d); }
    void OnBeginDrag(PointerEventData& d) override { Raise(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Raise(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Raise(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Raise(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Raise(EventTriggerType::Scroll, d); }
    void OnSelect(BaseEventData& d) override { Raise(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Raise(EventTriggerType::Deselect, d); }
    void OnUpdateSelected(BaseEventData& d) override { Raise(EventTriggerType::UpdateSelected, d); }
    void OnSubmit(BaseEventData& d) override { Raise(EventTriggerType::Submit, d); }
    void OnCancel(BaseEventData& d) override { Raise(EventTriggerType::Cancel, d); }

protected:
    // Dropping the entries also releases whatever their callbacks captured.
    void HandleDestroy() override { triggers_.clear(); }

private:
    void Raise(EventTriggerType type, BaseEventData& data);
    // Held by pointer so that growing the vector moves only the pointers: a reference returned by
    // AddEntry stays valid until the entries are cleared.
    std::vector<std::unique_ptr<Entry>> triggers_;
};

}  // namespace engine
