#pragma once
#include <lua.hpp>

// Transform as the scripts see it, with the scene-graph helpers of TransformExt.
class TransformExport {
public:
    static constexpr const char* kName = "Transform";
    static void Register(lua_State* L);
};
