#pragma once
#include <lua.hpp>

// A value kept once per interpreter in its registry under the address `key`, made by `make` on
// first use. `make` is Stack: () -> (value) and answers true, or false having pushed nothing.
// Stack: () -> (value); () and false when `make` fails.
template <class Make>
bool PushRegistryValue(lua_State* L, const void* key, Make make) {
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 1);
    if (!make(L)) return false;
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}
