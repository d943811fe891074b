#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A subscriber list that is never changed in place: adding or removing builds a new list and
// swaps it in under a short lock, which a dispatch takes only to copy the pointer. A dispatch
// holds the lock of the list it took while it calls every subscriber; that lock is recursive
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
        const auto list = current();
        return !list || list->entries.empty();
    }

    template <class... Args>
    void Dispatch(const Args&... args) const {
        const auto list = current();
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

    std::shared_ptr<const List> current() const {
        std::lock_guard lock(swapLock_);
        return current_;
    }

    template <class Change>
    void update(Change change) {
        std::lock_guard lock(swapLock_);
        auto next = std::make_shared<List>();
        if (current_) next->entries = current_->entries;
        change(next->entries);
        current_ = std::move(next);
    }

    // Guards the pointer only, never a call of a subscriber.
    mutable std::mutex swapLock_;
    std::shared_ptr<const List> current_;
    std::atomic<int> nextId_{1};
};
