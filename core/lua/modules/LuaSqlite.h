#pragma once

struct lua_State;

// Opens the SQLite module for the scripts and returns its table (Lua 5.1 style); the host
// registers it under "lsqlite3" in package.preload or package.loaded. No global is set.
extern "C" int luaopen_lsqlite3(lua_State* L);
