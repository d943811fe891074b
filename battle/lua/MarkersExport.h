#pragma once
#include <lua.hpp>

// The battle markers and floating values, the gyroscope camera and the route points' sea flag.
class MarkersExport {
public:
    static constexpr const char* kName = "battle markers";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
