#pragma once
#include <lua.hpp>

// LuaBehaviourEvent, LuaAnimationEvent and MonoBehaviourOnDestroy as the scripts see them.
class BridgeComponentsExport {
public:
    // Adds the three exports to the registration list, so every interpreter started from then on
    // binds them, and names them as component types so scripts can add them with
    // go:AddComponent("LuaBehaviourEvent"). Called once before the first interpreter starts;
    // calling it again changes nothing.
    static void Register();

    // The binders, after the engine's base types.
    static void RegisterLuaBehaviourEvent(lua_State* L);
    static void RegisterLuaAnimationEvent(lua_State* L);
    static void RegisterMonoBehaviourOnDestroy(lua_State* L);
};
