#pragma once
#include <lua.hpp>

// The canvas kit's types as the scripts see them, with the framework's additions. Registered
// after the resource subsystem's kit types, whose classes it extends.
class CanvasKitExport {
public:
    static constexpr const char* kName = "CanvasKit";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
