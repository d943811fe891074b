#pragma once
#include <lua.hpp>

// The engine's root types every exported engine class builds on: Object, Component, Behaviour.
class LuaBaseTypes {
public:
    static constexpr const char* kName = "engine base types";
    static void Register(lua_State* L);
};
