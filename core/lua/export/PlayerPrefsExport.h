#pragma once
#include <lua.hpp>

// The device's stored settings as the scripts see them.
class PlayerPrefsExport {
public:
    static constexpr const char* kName = "PlayerPrefs";
    static void Register(lua_State* L);
};
