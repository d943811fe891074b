#pragma once
#include <lua.hpp>

// The scripts' ResCache table: the binders, placeholders, preload, release and disposal by path,
// download groups and the downloader's thread knobs.
class ResCacheExport {
public:
    static constexpr const char* kName = "ResCache";
    static void Register(lua_State* L);
};
