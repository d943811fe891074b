#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The growable lists scripts build colours and positions in; they reach Lua as objects (not
// tables), so a capacity asked for is kept. A list stops growing at kMaxItems.
template <class Item>
struct ScriptList {
    static constexpr int kMaxItems = 1 << 20;

    std::vector<Item> items;

    void Add(const Item& item) {
        if (items.size() < static_cast<std::size_t>(kMaxItems)) items.push_back(item);
    }
};

struct ColorList : ScriptList<engine::Color32> {};

struct Vector2List : ScriptList<engine::Vector2> {};
