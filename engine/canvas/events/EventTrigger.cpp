#include "engine/canvas/events/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    triggers_.push_back(std::make_unique<Entry>());
    triggers_.back()->eventID = type;
    return *triggers_.back();
}

// Indexed, and only over the entries there when the event came: a callback may add entries.
void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
    const size_t count = triggers_.size();
    for (size_t i = 0; i < count && i < triggers_.size(); ++i) {
        if (triggers_[i]->eventID == type) triggers_[i]->callback.Invoke(data);
    }
}

}  // namespace engine
