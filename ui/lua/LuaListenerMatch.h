#pragma once
#include <functional>

#include "core/lua/bind/LuaDelegate.h"
#include "core/lua/bind/LuaRef.h"

// A test that a listener in a kit event was made from the given script function (the removal
// functions of the scripts name the function they added).
template <class... A>
std::function<bool(const std::function<void(A...)>&)> SameLuaFunction(const LuaFunction& function) {
    return [function](const std::function<void(A...)>& listener) {
        const auto* call = listener.template target<LuaDelegateCall<void(A...)>>();
        const auto interpreter = function.Interpreter();
        if (call == nullptr || interpreter == nullptr) return false;
        lua_State* L = interpreter->state();
        if (!function.PushValue(L)) return false;
        if (!call->function().PushValue(L)) {
            lua_pop(L, 1);
            return false;
        }
        const bool same = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        return same;
    };
}
