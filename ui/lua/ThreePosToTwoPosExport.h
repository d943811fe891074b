#pragma once
#include <lua.hpp>

// The component that keeps a UI object over a 3D object.
class ThreePosToTwoPosExport {
public:
    static constexpr const char* kName = "ThreePosToTwoPos";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
