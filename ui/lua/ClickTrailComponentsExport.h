#pragma once
#include <lua.hpp>

// RayCheckClick and EventSystemCheckClick as the scripts see them.
class ClickTrailComponentsExport {
public:
    static constexpr const char* kName = "RayCheckClick";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
