#pragma once
#include <lua.hpp>

// UIPanelExt's helpers, as its own table and as methods of every panel, and the clamped
// scroll view that the lists' templates carry.
class UIPanelExtExport {
public:
    static constexpr const char* kName = "UIPanelExt";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
