#pragma once
#include <lua.hpp>

// UGUITools as the scripts see it.
class UGUIToolsExport {
public:
    static constexpr const char* kName = "UGUITools";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
