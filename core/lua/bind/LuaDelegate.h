#pragma once
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "core/lua/bind/LuaDelegateTable.h"
#include "core/lua/bind/LuaFunctionSet.h"
#include "core/lua/bind/LuaRef.h"
#include "core/lua/bind/LuaRuntime.h"
#include "core/lua/bind/LuaValueFwd.h"

template <class F>
LuaOverload LuaMakeOverload(F function);

// The C++ side of a delegate made from a Lua function and an optional self: called as a
// method when self is set. A call into a disposed or replaced interpreter does nothing and
// gives R{}; a failing call is reported and gives R{} too.
template <class Signature>
class LuaDelegateCall;

template <class R, class... A>
class LuaDelegateCall<R(A...)> {
public:
    LuaDelegateCall(LuaFunction function, LuaRef self) : function_(std::move(function)), self_(std::move(self)) {}

    R operator()(A... args) const {
        if constexpr (std::is_void_v<R>) {
            if (self_.IsAlive()) {
                function_.Call(self_, args...);
            } else {
                function_.Call(args...);
            }
        } else {
            std::optional<R> result =
                self_.IsAlive() ? function_.template Invoke<R>(self_, args...) : function_.template Invoke<R>(args...);
            return result ? std::move(*result) : R{};
        }
    }

    const LuaFunction& function() const { return function_; }
    const LuaRef& self() const { return self_; }

private:
    LuaFunction function_;
    LuaRef self_;
};

// Wherever a delegate type is expected a script may pass a plain function, a delegate made
// by a delegate type, or nil (the empty function).
template <class R, class... A>
struct LuaValue<std::function<R(A...)>> {
    using Function = std::function<R(A...)>;
    using Call = LuaDelegateCall<R(A...)>;

    static std::string Name() { return "function"; }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || lua_type(L, index) == LUA_TFUNCTION || LuaRuntime::IsDelegate(L, index);
    }
    static std::optional<Function> Check(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return Function();
        if (lua_type(L, index) == LUA_TFUNCTION) return Make(LuaFunction::At(L, index), LuaRef());
        if (!LuaRuntime::IsDelegate(L, index)) return std::nullopt;
        LuaDelegateTable::PushParts(L, index);
        LuaFunction function = LuaFunction::At(L, -2);
        LuaRef self = LuaRef::At(L, -1);
        lua_pop(L, 2);
        return Make(std::move(function), std::move(self));
    }
    // A delegate that came from Lua goes back as what it was made from.
    static void Push(lua_State* L, const Function& function) {
        if (!function) {
            lua_pushnil(L);
            return;
        }
        if (const Call* call = function.template target<Call>(); call != nullptr && call->function().PushValue(L)) {
            if (call->self().PushValue(L)) {
                LuaDelegateTable::Push(L, -2, -1);
                lua_replace(L, -3);
                lua_pop(L, 1);
            }
            return;
        }
        auto set = std::make_unique<LuaFunctionSet>("delegate");
        set->Add(LuaMakeOverload(function));
        LuaFunctionSet::Push(L, std::move(set));
    }

private:
    static std::optional<Function> Make(LuaFunction function, LuaRef self) {
        if (!function.IsAlive()) return std::nullopt;
        return Function(Call(std::move(function), std::move(self)));
    }
};
