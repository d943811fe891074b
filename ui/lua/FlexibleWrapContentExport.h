#pragma once
#include <lua.hpp>

// FlexibleWrapContent as the scripts see it.
class FlexibleWrapContentExport {
public:
    static constexpr const char* kName = "FlexibleWrapContent";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
