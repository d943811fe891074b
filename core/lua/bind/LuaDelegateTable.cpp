/*
 * Represents a delegate as a Lua table with a shared metatable. Construct checks what a script
 * passed and lets Push build the table; PushParts reads both slots back. PushCaller compiles the
 * Lua function that performs the call.
 */
#include "core/lua/bind/LuaDelegateTable.h"

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"

void LuaDelegateTable::Push(lua_State* L, int function, int self) {
    // Indices become absolute before the new table shifts them: with five values on the stack, -2
    // becomes 4.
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

bool LuaDelegateTable::PushCaller(lua_State* L) {
    static constexpr char kCaller[] = R"lua(
        return function(delegate, ...)
            local func, self = delegate[1], delegate[2]
            if self ~= nil then return func(self, ...) end
            return func(...)
        end
    )lua";
    if (luaL_loadbuffer(L, kCaller, sizeof(kCaller) - 1, "=[delegate]") != 0) {
        lua_pop(L, 1);
        return false;
    }
    lua_call(L, 0, 1);
    return true;
}

int LuaDelegateTable::Construct(lua_State* L) {
    if (lua_type(L, 2) != LUA_TFUNCTION) {
        LuaReport::Error(L, "a delegate is made from a function (and an optional self)");
        lua_pushnil(L);
        return 1;
    }
    // Fills a missing self with nil. Otherwise index 3 would be the new table itself once Push
    // creates it.
    if (lua_gettop(L) < 3) lua_settop(L, 3);
    Push(L, 2, 3);
    return 1;
}
