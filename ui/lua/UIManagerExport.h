#pragma once
#include <lua.hpp>

// UIManager as the scripts see it: the Show operations, the registry and the loading setters.
class UIManagerExport {
public:
    static constexpr const char* kName = "UIManager";
    static void Register(lua_State* L);
};
