#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The widget kit's list of callbacks for one event (a slider's change, a toggle's change):
// callbacks run in the order they were added; a one-shot callback is dropped after its first run.
class EventDelegateList {
public:
    using Callback = std::function<void()>;
    using Match = std::function<bool(const Callback&)>;

    // Adds the callback unless `same` accepts one already in the list.
    void Add(Callback callback, bool oneShot = false, const Match& same = {});
    void Clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }
    bool oneShot(int index) const { return entries_.at(static_cast<size_t>(index)).oneShot; }
    // Runs every callback of the list as it was when the run began.
    void Execute();

private:
    struct Entry {
        Callback callback;
        bool oneShot = false;
        int serial = 0;
    };
    std::vector<Entry> entries_;
    int serial_ = 0;
};

}  // namespace engine
