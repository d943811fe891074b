#pragma once
#include <lua.hpp>

// The engine's clock as the scripts see it: Time.deltaTime and its kin; timeScale is settable.
class TimeExport {
public:
    static constexpr const char* kName = "Time";
    static void Register(lua_State* L);
};
