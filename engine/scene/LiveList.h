#pragma once
#include <algorithm>
#include <vector>

#include "engine/services/Check.h"

namespace engine {

// The objects of one kind that exist now, so the frame and the queries reach them without a scene
// walk: each adds itself when made and removes itself when destroyed. The list is never
// destroyed: an object held by a template still cached at exit dies after the statics made before
// the first object of its kind, and must still find live memory to remove itself from.
template <typename T>
class LiveList {
public:
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }

    static void Add(T* item) { Items().push_back(item); }

    // The others keep the order they were made in.
    static void Remove(T* item) { VQR_CHECK(std::erase(Items(), item) == 1); }

    // The last one moves into the gap: for kinds whose order nothing reads.
    static void RemoveUnordered(T* item) {
        std::vector<T*>& items = Items();
        const auto found = std::find(items.begin(), items.end(), item);
        if (!VQR_CHECK(found != items.end())) return;
        *found = items.back();
        items.pop_back();
    }
};

}  // namespace engine
