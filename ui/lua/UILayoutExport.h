#pragma once
#include <lua.hpp>

// UILayout as the scripts see it, with its enums.
class UILayoutExport {
public:
    static constexpr const char* kName = "UILayout";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
