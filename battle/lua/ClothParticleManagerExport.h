#pragma once
#include <lua.hpp>

// The cloth manager's seventeen fields, read and written by name, and its spring record
// (ClothParticleManager.ClothSpring).
class ClothParticleManagerExport {
public:
    static constexpr const char* kName = "SimpleCloth.ClothParticleManager";
    static void Register(lua_State* L);
};
