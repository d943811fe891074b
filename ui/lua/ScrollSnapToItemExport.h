#pragma once
#include <lua.hpp>

// ScrollSnapToItem as the scripts see it.
class ScrollSnapToItemExport {
public:
    static constexpr const char* kName = "ScrollSnapToItem";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
