#include "core/lua/bind/LuaDelegateTable.h"

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"

void LuaDelegateTable::Push(lua_State* L, int function, int self) {
    function = function < 0 ? lua_gettop(L) + function + 1 : function;
    self = self < 0 ? lua_gettop(L) + self + 1 : self;
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, function);
    lua_rawseti(L, -2, 1);
    lua_pushvalue(L, self);
    lua_rawseti(L, -2, 2);
    LuaRuntime::Push(L, LuaRuntime::Shared::DelegateMeta);
    lua_setmetatable(L, -2);
}

void LuaDelegateTable::PushParts(lua_State* L, int index) {
    lua_rawgeti(L, index, 1);
    lua_rawgeti(L, index < 0 ? index - 1 : index, 2);
}

int LuaDelegateTable::Call(lua_State* L) {
    const int nargs = lua_gettop(L) - 1;
    PushParts(L, 1);
    const bool method = !lua_isnil(L, -1);
    if (!method) lua_pop(L, 1);
    const int first = method ? lua_gettop(L) - 1 : lua_gettop(L);
    for (int i = 2; i <= nargs + 1; ++i) lua_pushvalue(L, i);
    lua_call(L, nargs + (method ? 1 : 0), LUA_MULTRET);
    return lua_gettop(L) - first + 1;
}

int LuaDelegateTable::Construct(lua_State* L) {
    if (lua_type(L, 2) != LUA_TFUNCTION) {
        LuaReport::Error(L, "a delegate is made from a function (and an optional self)");
        lua_pushnil(L);
        return 1;
    }
    if (lua_gettop(L) < 3) lua_settop(L, 3);
    Push(L, 2, 3);
    return 1;
}
