/*
 * Words the error for an argument that did not convert: a destroyed object's own text wins, then
 * the bound class name, then the Lua type name.
 */
#include "core/lua/bind/LuaSignature.h"

#include <fmt/format.h>

std::string LuaArgumentProblem(lua_State* L, int index, const std::string& expected) {
    if (std::string destroyed = LuaObjects::DestroyedProblem(L, index); !destroyed.empty()) return destroyed;
    const LuaObjectBox* box = LuaObjects::BoxAt(L, index);
    const std::string got = box != nullptr ? box->cls->name : std::string(luaL_typename(L, index));
    return fmt::format("{0} expected, got {1}", expected, got);
}
