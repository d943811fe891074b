#pragma once
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "core/lua/bind/LuaClassTables.h"
#include "core/lua/bind/LuaEnumName.h"

// Exports an enum's names as a table of numbers under `name` ("Pool" or "ResManager.Pool").
template <class E>
void LuaEnum(lua_State* L, const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    LuaClassTables::PushPath(L, name);
    for (const auto& [key, value] : values) {
        lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::underlying_type_t<E>>(value)));
        lua_setfield(L, -2, key);
    }
    lua_pop(L, 1);
    LuaEnumName<E>::Set(name);
}
