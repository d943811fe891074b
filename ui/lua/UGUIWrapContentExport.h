#pragma once
#include <lua.hpp>

// UGUIWrapContent as the scripts see it.
class UGUIWrapContentExport {
public:
    static constexpr const char* kName = "UGUIWrapContent";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
