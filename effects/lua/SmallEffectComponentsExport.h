#pragma once
#include <lua.hpp>

// The small effect components the scripts hold: the projectile's fade-out parts and the
// exposure placeholder; the others are found and added by name.
class SmallEffectComponentsExport {
public:
    static constexpr const char* kName = "small effect components";
    static void Register(lua_State* L);
};
