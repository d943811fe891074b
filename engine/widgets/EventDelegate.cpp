#include "engine/widgets/EventDelegate.h"

#include <algorithm>

namespace engine {

void EventDelegateList::Add(Callback callback, bool oneShot, const Match& same) {
    if (!callback) return;
    if (same && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return same(e.callback); })) return;
    entries_.push_back({std::move(callback), oneShot, ++serial_});
}

void EventDelegateList::Execute() {
    // A callback may add to or clear the list: each run finds its entry again by serial.
    const int last = serial_;
    for (int done = 0;;) {
        const auto next = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.serial > done && e.serial <= last; });
        if (next == entries_.end()) return;
        done = next->serial;
        Callback callback = next->oneShot ? std::move(next->callback) : next->callback;
        if (next->oneShot) entries_.erase(next);
        callback();
    }
}

}  // namespace engine
