#pragma once
#include <lua.hpp>

// The place for hand-written bindings: the module "vqr", empty for now.
class ManualBinder {
public:
    static void Register(lua_State* L);
};
