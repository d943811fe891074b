#pragma once
#include <lua.hpp>

// The mini-game relays (ShootGameBox, ShootGameBox2D) with their delegate types, and the rigid
// body the constraint helpers take.
class PhysicsRelaysExport {
public:
    static constexpr const char* kName = "physics relays";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
