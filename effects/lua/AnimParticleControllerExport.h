#pragma once
#include <lua.hpp>

// The model player with its delegate type and audio modes.
class AnimParticleControllerExport {
public:
    static constexpr const char* kName = "AnimParticleController";
    static void Register(lua_State* L);
};
