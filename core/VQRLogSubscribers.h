#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A subscriber list that is never changed in place: adding or removing builds a new list and
// swaps it in by compare-and-exchange, retried until no other thread got in between. A dispatch
// holds the lock of the list it took while it calls every subscriber; the lock is recursive
// because a subscriber may log again on the same thread.
template <class... Params>
class VQRLogSubscribers {
public:
    using Callback = std::function<void(Params...)>;

    constexpr VQRLogSubscribers() = default;
    VQRLogSubscribers(const VQRLogSubscribers&) = delete;
    VQRLogSubscribers& operator=(const VQRLogSubscribers&) = delete;

    int Add(Callback callback) {
        const int id = nextId_.fetch_add(1);
        update([&](Entries& entries) { entries.emplace_back(id, callback); });
        return id;
    }

    void Remove(int id) {
        update([id](Entries& entries) { std::erase_if(entries, [id](const auto& e) { return e.first == id; }); });
    }

    bool Empty() const {
        const auto list = current_.load();
        return !list || list->entries.empty();
    }

    template <class... Args>
    void Dispatch(const Args&... args) const {
        const auto list = current_.load();
        if (!list || list->entries.empty()) return;
        std::lock_guard lock(list->dispatchLock);
        for (const auto& entry : list->entries) entry.second(args...);
    }

private:
    using Entries = std::vector<std::pair<int, Callback>>;
    struct List {
        Entries entries;
        mutable std::recursive_mutex dispatchLock;
    };

    template <class Change>
    void update(Change change) {
        auto seen = current_.load();
        for (;;) {
            auto next = std::make_shared<List>();
            if (seen) next->entries = seen->entries;
            change(next->entries);
            std::shared_ptr<const List> replacement = std::move(next);
            if (current_.compare_exchange_weak(seen, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> current_;
    std::atomic<int> nextId_{1};
};
