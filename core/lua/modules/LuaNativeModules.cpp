/*
 * Runs the open functions of the linked native modules and makes the results reachable through
 * require. Modules in the first table run at once and their tables go into package.loaded; those
 * in the second are only entered in package.preload, so they run when a script first requires
 * them. Both helpers leave the Lua stack as they found it.
 */
#include "core/lua/modules/LuaNativeModules.h"

#include "core/lua/bind/LuaCall.h"
#include "core/lua/modules/LuaProtocolModules.h"
#include "core/lua/modules/LuaSqlite.h"

namespace {

struct Module {
    const char* name;
    lua_CFunction open;
};

// Stack: () -> (). A module that returns its table is recorded in package.loaded, as require would.
void openModule(lua_State* L, const Module& module) {
    lua_pushcfunction(L, module.open);
    lua_pushstring(L, module.name);
    // The module gets its name as its one argument, as require would pass it. A failed call leaves
    // no result, so there is nothing to pop.
    if (!LuaCall::Protected(L, 1, 1)) return;
    if (lua_istable(L, -1)) {
        lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
        lua_pushstring(L, module.name);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Stack: () -> ().
void preload(lua_State* L, const Module& module) {
    LuaCall::PushGlobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, module.open);
            lua_setfield(L, -2, module.name);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace

void LuaNativeModules::Open(lua_State* L) {
    static constexpr Module kOpened[] = {
        {"pb", &luaopen_pb},
        {"sproto.core", &luaopen_sproto_core},
        {"protobuf.c", &luaopen_protobuf_c},
        {"lpeg", &luaopen_lpeg},
        {"socket.core", &luaopen_socket_core},
        {"lsqlite3", &luaopen_lsqlite3},
        {"cjson", &luaopen_cjson},
        {"cjson.safe", &luaopen_cjson_safe},
    };
    // A socket.core already in package.loaded is found there first; this entry serves require when
    // opening it above recorded no table.
    static constexpr Module kPreloaded[] = {
        {"socket.core", &luaopen_socket_core},
        {"mime.core", &luaopen_mime_core},
    };
    for (const Module& module : kOpened) openModule(L, module);
    for (const Module& module : kPreloaded) preload(L, module);
}
