#pragma once
#include <lua.hpp>

// The battle and war framing cameras, as the scripts drive them every frame.
class CamerasExport {
public:
    static constexpr const char* kName = "battle cameras";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
