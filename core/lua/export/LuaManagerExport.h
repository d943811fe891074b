#pragma once
#include <lua.hpp>

// LuaManager as the scripts see it.
class LuaManagerExport {
public:
    static constexpr const char* kName = "LuaManager";
    static void Register(lua_State* L);
};
