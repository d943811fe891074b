#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event of the UI kits: listeners run in the order they were added. Listeners may
// add or remove listeners while the event runs: added ones wait for the next raise, removed
// ones are skipped at once and freed when the outermost raise ends.
template <class... Args>
class KitEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (!listener) return;
        // While raising, the running listener must not move: additions wait beside.
        (depth_ == 0 ? entries_ : pending_).push_back({std::move(listener), false});
    }
    // Removes every listener the predicate accepts; the UI layer matches script functions so.
    template <class Match>
    void RemoveListenerIf(Match matches) {
        for (Entry& entry : entries_) {
            if (!entry.removed && matches(entry.listener)) entry.removed = true;
        }
        std::erase_if(pending_, [&](const Entry& e) { return matches(e.listener); });
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& entry : entries_) entry.removed = true;
        pending_.clear();
        Compact();
    }
    int listenerCount() const {
        int count = 0;
        for (const Entry& entry : entries_) count += entry.removed ? 0 : 1;
        return count + static_cast<int>(pending_.size());
    }

    void Invoke(Args... args) {
        const size_t count = entries_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].removed) entries_[i].listener(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    void Compact() {
        if (depth_ != 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (Entry& entry : pending_) entries_.push_back(std::move(entry));
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int depth_ = 0;
};

}  // namespace engine
