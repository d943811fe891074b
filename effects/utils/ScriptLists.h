#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The growable lists scripts build colours and positions in; they reach Lua as objects (not
// tables), so a capacity asked for is kept.
struct ColorList {
    std::vector<engine::Color32> items;
};

struct Vector2List {
    std::vector<engine::Vector2> items;
};
