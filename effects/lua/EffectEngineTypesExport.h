#pragma once
#include <lua.hpp>

// The engine's effect types as the scripts reach them: particle systems (with the loop and
// custom-data switches as their methods), the clip player's playing side and its states, trail
// renderers and the animator.
class EffectEngineTypesExport {
public:
    static constexpr const char* kName = "effect engine types";
    static void Register(lua_State* L);
};
