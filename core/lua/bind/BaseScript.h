#pragma once
#include <lua.hpp>

// The binding layer's own Lua code, run at every interpreter start before any game script:
// the `event(name)` constructor, the three beat events and constructors for the engine's value
// tables (Vector3.New(x, y, z) and its kin) unless the scripts define those types themselves.
class BaseScript {
public:
    static bool Run(lua_State* L);
};
