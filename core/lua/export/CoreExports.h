#pragma once
#include <lua.hpp>

// Adds the application core's exports to the registration list, so every interpreter started
// from then on binds them, and lists the core's component types for scripts. Called once before
// the first interpreter starts; calling it again changes nothing. The engine's base types
// (Object, Component, Behaviour) must be bound first, as the Lua host does.
class CoreExports {
public:
    static void Register();
    // Takes the exports off the registration list again (the component types and VQRUtils
    // themes stay listed), for tests that must not leave them to the next one.
    static void Unregister();
    // Binds only the core's exports into one interpreter, the way the registration list does
    // (a failing one is reported, the others still bind): for hosts that build their own
    // interpreter. Register must have run.
    static void Bind(lua_State* L);
};
