#pragma once
#include <lua.hpp>

// FileUtils as the scripts see it: every operation, byte results as Lua strings (nil for null),
// byte arguments as Lua strings, and LogError with a message in place of the exception.
class FileUtilsExport {
public:
    static constexpr const char* kName = "FileUtils";
    static void Register(lua_State* L);
};
