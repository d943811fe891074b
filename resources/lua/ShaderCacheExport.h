#pragma once
#include <lua.hpp>

// The scripts' ShaderCache table: Initialize, LoadShader and Clear.
class ShaderCacheExport {
public:
    static constexpr const char* kName = "ShaderCache";
    static void Register(lua_State* L);
};
