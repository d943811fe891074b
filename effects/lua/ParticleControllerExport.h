#pragma once
#include <lua.hpp>

// ParticleController with its delegate types, and the Bone, RotationEnum and DisplayMode enums.
class ParticleControllerExport {
public:
    static constexpr const char* kName = "ParticleController";
    static void Register(lua_State* L);
};
