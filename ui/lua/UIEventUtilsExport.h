#pragma once
#include <lua.hpp>

// UIEventUtils as the scripts see it.
class UIEventUtilsExport {
public:
    static constexpr const char* kName = "UIEventUtils";
    static void Register(lua_State* L);
};
