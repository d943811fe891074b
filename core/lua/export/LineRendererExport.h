#pragma once
#include <lua.hpp>

// LineRenderer as the scripts see it, with the point setter of LineRendererExt.
class LineRendererExport {
public:
    static constexpr const char* kName = "LineRenderer";
    static void Register(lua_State* L);
};
