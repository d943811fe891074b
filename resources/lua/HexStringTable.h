#pragma once
#include <string>

#include <lua.hpp>

#include "core/VQRUtils.h"
#include "core/lua/bind/LuaValue.h"

// VQRUtils.hexStringTable as the scripts index it: entry i is the hex of i for 0 to 255, as in
// the framework. One table per interpreter, made at the first read.
struct HexStringTable {};

template <>
struct LuaValue<HexStringTable> {
    static constexpr const char* kRegistryKey = "VQRUtils.hexStringTable";
    static std::string Name() { return "table"; }
    static void Push(lua_State* L, const HexStringTable&) {
        lua_getfield(L, LUA_REGISTRYINDEX, kRegistryKey);
        if (lua_istable(L, -1)) return;
        lua_pop(L, 1);
        const auto& entries = VQRUtils::hexStringTable();
        lua_createtable(L, static_cast<int>(entries.size()) - 1, 1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            lua_pushlstring(L, entries[i].data(), entries[i].size());
            lua_rawseti(L, -2, static_cast<int>(i));
        }
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);
    }
};
