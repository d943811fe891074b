#pragma once
#include <lua.hpp>

// MultiRowWrapContent as the scripts see it; the kit's recycling list is its base.
class MultiRowWrapContentExport {
public:
    static constexpr const char* kName = "MultiRowWrapContent";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
