#pragma once
#include <lua.hpp>

// The native modules linked into the client, opened at every interpreter start in a fixed
// order: the protocol modules, LPeg, the LuaSocket core, lsqlite3; then lua-cjson under "cjson"
// and "cjson.safe" in package.loaded; then the LuaSocket cores in package.preload. A module that
// fails to open is reported and the others still open.
class LuaNativeModules {
public:
    static void Open(lua_State* L);
};

extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}
