#pragma once
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

// A FIFO that is its own lock: every operation takes the lock for its duration only.
template <class T>
class LockedQueue {
public:
    void Push(T item) {
        std::lock_guard lock(_lock);
        _items.push_back(std::move(item));
    }
    std::optional<T> TryPop() {
        std::lock_guard lock(_lock);
        if (_items.empty()) return std::nullopt;
        T item = std::move(_items.front());
        _items.pop_front();
        return item;
    }
    // Everything queued so far, in order; the queue is left empty.
    std::deque<T> TakeAll() {
        std::lock_guard lock(_lock);
        return std::exchange(_items, {});
    }
    void Clear() {
        std::lock_guard lock(_lock);
        _items.clear();
    }
    bool Empty() const {
        std::lock_guard lock(_lock);
        return _items.empty();
    }

private:
    mutable std::mutex _lock;
    std::deque<T> _items;
};
