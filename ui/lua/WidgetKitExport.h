#pragma once
#include <lua.hpp>

// The widget kit's types, the camera and box colliders as the scripts see them, with the
// framework's additions.
class WidgetKitExport {
public:
    static constexpr const char* kName = "WidgetKit";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
