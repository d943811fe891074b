#pragma once
#include <lua.hpp>

// The effect's finish timer and its delegate type.
class LuaParticleEventExport {
public:
    static constexpr const char* kName = "LuaParticleEvent";
    static void Register(lua_State* L);
};
