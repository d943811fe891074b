/*
 * Gives each protocol module name an empty table, so that requiring it succeeds although the table
 * has no functions.
 */
#include "core/lua/modules/LuaProtocolModules.h"

#include <lua.hpp>

namespace {

// Stack: () -> (module).
int openEmpty(lua_State* L, const char* name) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_newtable(L);
    // The copy is consumed by lua_setfield, leaving the original to return once _LOADED is
    // removed.
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, name);
    lua_remove(L, -2);
    return 1;
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) { return openEmpty(L, "pb"); }
extern "C" int luaopen_sproto_core(lua_State* L) { return openEmpty(L, "sproto.core"); }
extern "C" int luaopen_protobuf_c(lua_State* L) { return openEmpty(L, "protobuf.c"); }
