#pragma once
#include <lua.hpp>

// The engine log as the scripts see it: Debug.Log, Debug.LogWarning, Debug.LogError.
class DebugExport {
public:
    static constexpr const char* kName = "Debug";
    static void Register(lua_State* L);
};
