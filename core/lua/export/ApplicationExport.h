#pragma once
#include <lua.hpp>

// The running app as the scripts see it: its platform, paths, version and frame rate, and the
// RuntimePlatform names.
class ApplicationExport {
public:
    static constexpr const char* kName = "Application";
    static void Register(lua_State* L);
};
