#pragma once
#include <memory>
#include <optional>
#include <string>

#include <lua.hpp>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaValue.h"

// A component type as a script names it: its name ("LineRenderer") or its class table
// (LineRenderer). A value that names no component type still converts, carrying the reason, so
// the call can report it against its own argument.
struct ComponentTypeArg {
    std::shared_ptr<const ComponentType> type;
    std::string problem;

    // The type, or a LuaArgumentError for the Lua argument at `index`.
    const ComponentType& Require(int index) const;

    static ComponentTypeArg Resolve(lua_State* L, int index);
};

template <>
struct LuaValue<ComponentTypeArg> {
    static std::string Name() { return "component type"; }
    static bool Is(lua_State* L, int index) {
        const int type = lua_type(L, index);
        return type == LUA_TSTRING || type == LUA_TTABLE;
    }
    static std::optional<ComponentTypeArg> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        return ComponentTypeArg::Resolve(L, index);
    }
    static void Push(lua_State* L, const ComponentTypeArg& arg) {
        if (arg.type) {
            lua_pushlstring(L, arg.type->name.data(), arg.type->name.size());
        } else {
            lua_pushnil(L);
        }
    }
};
