/*
 * Converts scenes and rays between native values and plain Lua tables. Push builds a fresh table
 * on each call, so a script that edits one does not change the native value. Check reads a table
 * back, gives an empty optional for a refused value and leaves the stack height as it was. Is runs
 * Check, so both accept the same values.
 */
#pragma once
#include <optional>
#include <string>

#include <lua.hpp>

#include "core/lua/bind/LuaValue.h"
#include "engine/math/Ray.h"
#include "engine/scene/SceneManager.h"

// A scene reaches the scripts as the table {name = ..., handle = n}: handles are equal when
// they name the same scene, 0 is the invalid scene. A table without a handle is refused.
template <>
struct LuaValue<engine::Scene> {
    static std::string Name() { return "Scene"; }
    // The handle decides: {handle = 3} passes with the name left at its default, while {name =
    // "City"} and {handle = "3"} are refused, since lua_type does not take a numeric string for a
    // number.
    static std::optional<engine::Scene> Check(lua_State* L, int index) {
        if (!lua_istable(L, index)) return std::nullopt;
        engine::Scene scene;
        lua_getfield(L, index, "handle");
        const bool numbered = lua_type(L, -1) == LUA_TNUMBER;
        if (numbered) scene.handle = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        if (!numbered) return std::nullopt;
        // The handle has been popped by now, so a negative index names the table again.
        lua_getfield(L, index, "name");
        if (lua_type(L, -1) == LUA_TSTRING) scene.name = lua_tostring(L, -1);
        lua_pop(L, 1);
        return scene;
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Scene& scene) {
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, scene.name.data(), scene.name.size());
        lua_setfield(L, -2, "name");
        lua_pushinteger(L, scene.handle);
        lua_setfield(L, -2, "handle");
    }
};

// A ray is the table {origin = Vector3, direction = Vector3}; the direction is normalised.
template <>
struct LuaValue<engine::Ray> {
    static std::string Name() { return "Ray"; }
    static std::optional<engine::Ray> Check(lua_State* L, int index) {
        if (!lua_istable(L, index)) return std::nullopt;
        // Two values are pushed before either is read, which would shift a negative index. With 5
        // values on the stack, -1 becomes 5 and still names the table after the pushes.
        const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
        lua_getfield(L, table, "origin");
        lua_getfield(L, table, "direction");
        const auto origin = LuaValue<engine::Vector3>::Check(L, -2);
        const auto direction = LuaValue<engine::Vector3>::Check(L, -1);
        lua_pop(L, 2);
        if (!origin || !direction) return std::nullopt;
        return engine::Ray(*origin, *direction);
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Ray& ray) {
        lua_createtable(L, 0, 2);
        LuaValue<engine::Vector3>::Push(L, ray.origin);
        lua_setfield(L, -2, "origin");
        LuaValue<engine::Vector3>::Push(L, ray.direction);
        lua_setfield(L, -2, "direction");
    }
};
