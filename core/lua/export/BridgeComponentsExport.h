#pragma once
#include <lua.hpp>

// LuaBehaviourEvent, LuaAnimationEvent and MonoBehaviourOnDestroy as the scripts see them; the
// binders run after the engine's base types. Scripts may add all three with
// go:AddComponent("LuaBehaviourEvent").
class BridgeComponentsExport {
public:
    static constexpr const char* kLuaBehaviourEvent = "LuaBehaviourEvent";
    static constexpr const char* kLuaAnimationEvent = "LuaAnimationEvent";
    static constexpr const char* kMonoBehaviourOnDestroy = "MonoBehaviourOnDestroy";

    static void RegisterLuaBehaviourEvent(lua_State* L);
    static void RegisterLuaAnimationEvent(lua_State* L);
    static void RegisterMonoBehaviourOnDestroy(lua_State* L);
};
