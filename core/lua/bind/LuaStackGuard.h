#pragma once
#include <lua.hpp>

// Restores the interpreter's stack top when the scope ends, whatever was pushed on the way.
class LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~LuaStackGuard() { lua_settop(L_, top_); }
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

    int top() const { return top_; }

private:
    lua_State* L_;
    int top_;
};
