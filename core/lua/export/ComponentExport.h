#pragma once
#include <lua.hpp>

// What Component offers scripts beyond the base types: component access by type and the
// scene-graph helpers of ComponentExt, which act on the component's object or transform.
class ComponentExport {
public:
    static constexpr const char* kName = "Component";
    static void Register(lua_State* L);
};
