#pragma once
#include <lua.hpp>

// The scripts' ResManager table, and the loader objects its callbacks hand over.
class ResManagerExport {
public:
    static constexpr const char* kName = "ResManager";
    static void Register(lua_State* L);
};
