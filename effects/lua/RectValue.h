/*
 * Lets engine rectangles cross between C++ and Lua by value, as tables with four named numbers.
 */
#pragma once
#include <optional>
#include <string>

#include "core/lua/bind/LuaValue.h"
#include "engine/math/Rect.h"

// A rectangle is the table {x = ..., y = ..., width = ..., height = ...}.
template <>
struct LuaValue<engine::Rect> {
    static std::string Name() { return "Rect"; }
    static std::optional<engine::Rect> Check(lua_State* L, int index) {
        engine::Rect r;
        // Names and targets pair up by position, so both lists must keep one order, here and in
        // Push; a failed read yields nullopt, never a half-filled rectangle.
        if (!LuaFieldTable::Read(L, index, {"x", "y", "width", "height"}, {&r.x, &r.y, &r.width, &r.height})) return std::nullopt;
        return r;
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Rect& r) {
        LuaFieldTable::Push(L, {"x", "y", "width", "height"}, {r.x, r.y, r.width, r.height});
    }
};
