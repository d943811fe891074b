#pragma once
#include <lua.hpp>

// The named waits as the scripts use them. The time and frame waits take exactly (count,
// function, name), the end-of-frame wait (function, name) and the physics-step wait (function,
// name); the name may be nil. A script's function runs once, with no arguments, and only while
// the interpreter that gave it is alive.
class VQRCoExport {
public:
    static constexpr const char* kName = "VQRCo";
    static void Register(lua_State* L);
};
