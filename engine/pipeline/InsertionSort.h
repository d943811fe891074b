#pragma once
#include <vector>

namespace engine {

// Stable and in place, so sorting a frame's few cameras or passes allocates nothing (a stable
// library sort may take a buffer).
template <class T, class Before>
void InsertionSort(std::vector<T>& items, Before before) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        while (j > 0 && before(item, items[j - 1])) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = item;
    }
}

}  // namespace engine
