#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

// A cache of shared objects by key that never holds more than `capacity` entries. To make room
// it drops the least recently used entry that nobody else holds (the drop callback releases
// it); when every entry is still in use, a new object is not kept.
template <class T>
class BoundedCache {
public:
    using Ptr = std::shared_ptr<T>;

    explicit BoundedCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached object for key, now the most recently used; null when there is none.
    Ptr Find(const std::string& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
    }

    // Whether there is room for one more entry, dropping an unused one when the cache is full.
    template <class Drop>
    bool MakeRoom(Drop drop) {
        return index_.size() < capacity_ || DropUnused(drop);
    }

    // Keeps value under a new key unless the cache is full of objects in use; false when not kept.
    template <class Drop>
    bool Add(const std::string& key, Ptr value, Drop drop) {
        if (!MakeRoom(drop)) return false;
        order_.emplace_front(key, std::move(value));
        index_[key] = order_.begin();
        return true;
    }

    // Empties the cache, dropping every entry.
    template <class Drop>
    void Clear(Drop drop) {
        for (auto& entry : order_) drop(*entry.second);
        order_.clear();
        index_.clear();
    }

    std::size_t size() const { return index_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    template <class Drop>
    bool DropUnused(Drop& drop) {
        for (auto it = order_.end(); it != order_.begin();) {
            --it;
            if (it->second.use_count() > 1) continue;
            drop(*it->second);
            index_.erase(it->first);
            order_.erase(it);
            return true;
        }
        return false;
    }

    std::size_t capacity_;
    std::list<std::pair<std::string, Ptr>> order_;
    std::unordered_map<std::string, typename std::list<std::pair<std::string, Ptr>>::iterator> index_;
};
