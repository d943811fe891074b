#pragma once
#include <lua.hpp>

// ClipInfo: a sound slot's record and play request, with every field readable and writable.
class ClipInfoExport {
public:
    static constexpr const char* kName = "ClipInfo";
    static void Register(lua_State* L);
};
