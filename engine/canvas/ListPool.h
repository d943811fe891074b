#pragma once
#include <memory>
#include <vector>

namespace engine {

// Scratch lists shared by the canvas kit's mesh effects: a list is taken for one mesh change and
// given back after it, so its storage serves every later change and a rebuild of the same size
// allocates nothing. Main thread only.
template <class T>
class ListPool {
public:
    // An empty list, owned by the caller until it is released.
    static std::unique_ptr<std::vector<T>> Get() {
        auto& free = freeLists();
        if (free.empty()) return std::make_unique<std::vector<T>>();
        std::unique_ptr<std::vector<T>> list = std::move(free.back());
        free.pop_back();
        return list;
    }
    static void Release(std::unique_ptr<std::vector<T>> list) {
        if (!list) return;
        list->clear();
        freeLists().push_back(std::move(list));
    }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& freeLists() {
        static std::vector<std::unique_ptr<std::vector<T>>> lists;
        return lists;
    }
};

// A list from the pool for one scope.
template <class T>
class PooledList {
public:
    PooledList() : list_(ListPool<T>::Get()) {}
    ~PooledList() { ListPool<T>::Release(std::move(list_)); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_.get(); }

private:
    std::unique_ptr<std::vector<T>> list_;
};

}  // namespace engine
