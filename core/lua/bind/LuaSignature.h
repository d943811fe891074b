#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "core/lua/bind/LuaFunctionSet.h"
#include "core/lua/bind/LuaObject.h"
#include "core/lua/bind/LuaValue.h"

// How a C++ parameter is read from a Lua argument.
template <class P, class Enable = void>
struct LuaArg;

std::string LuaArgumentProblem(lua_State* L, int index, const std::string& expected);

template <class T>
concept LuaOptionalValue = requires { LuaValue<T>::kOptional; };

template <class P>
struct LuaArg<P, std::enable_if_t<LuaHasValue<std::remove_cvref_t<P>>>> {
    using V = std::remove_cvref_t<P>;
    static constexpr bool kOptional = LuaOptionalValue<V>;
    static std::string Name() { return LuaValue<V>::Name(); }
    static bool Is(lua_State* L, int index) { return LuaValue<V>::Is(L, index); }
    static V Get(lua_State* L, int index) {
        auto value = LuaValue<V>::Check(L, index);
        if (!value) throw LuaArgumentError(index, LuaArgumentProblem(L, index, Name()));
        return std::move(*value);
    }
};

// An exported object by reference: nil does not fit.
template <class P>
struct LuaArg<P, std::enable_if_t<std::is_reference_v<P> && std::is_class_v<std::remove_cvref_t<P>> &&
                                  !LuaHasValue<std::remove_cvref_t<P>>>> {
    using U = std::remove_cvref_t<P>;
    static constexpr bool kOptional = false;
    static std::string Name() { return LuaValue<U*>::Name(); }
    static bool Is(lua_State* L, int index) { return !lua_isnoneornil(L, index) && LuaValue<U*>::Is(L, index); }
    static U& Get(lua_State* L, int index) {
        const auto object = LuaValue<U*>::Check(L, index);
        if (!object || *object == nullptr) throw LuaArgumentError(index, LuaArgumentProblem(L, index, Name()));
        return **object;
    }
};

// How a C++ result is pushed; the count of Lua results.
template <class R, class Enable = void>
struct LuaResult {
    template <class X>
    static int Push(lua_State* L, X&& value) {
        LuaValue<std::remove_cvref_t<R>>::Push(L, value);
        return 1;
    }
};

template <class R>
struct LuaResult<R, std::enable_if_t<std::is_lvalue_reference_v<R> && std::is_class_v<std::remove_cvref_t<R>> &&
                                     !LuaHasValue<std::remove_cvref_t<R>>>> {
    static int Push(lua_State* L, R value) {
        LuaValue<std::remove_reference_t<R>*>::Push(L, &value);
        return 1;
    }
};

template <class... T>
struct LuaResult<std::tuple<T...>> {
    static int Push(lua_State* L, const std::tuple<T...>& values) {
        std::apply([L](const auto&... value) { (LuaResult<decltype(value)>::Push(L, value), ...); }, values);
        return static_cast<int>(sizeof...(T));
    }
};

template <class... T>
struct LuaTypeList {};

// The signature of any callable: function pointers, lambdas, std::function.
template <class F>
struct LuaCallable : LuaCallable<decltype(&F::operator())> {};
template <class R, class... A>
struct LuaCallable<R (*)(A...)> {
    using Result = R;
    using Args = LuaTypeList<A...>;
};
template <class R, class... A>
struct LuaCallable<R (*)(A...) noexcept> : LuaCallable<R (*)(A...)> {};
template <class R, class C, class... A>
struct LuaCallable<R (C::*)(A...)> : LuaCallable<R (*)(A...)> {};
template <class R, class C, class... A>
struct LuaCallable<R (C::*)(A...) const> : LuaCallable<R (*)(A...)> {};
template <class R, class C, class... A>
struct LuaCallable<R (C::*)(A...) noexcept> : LuaCallable<R (*)(A...)> {};
template <class R, class C, class... A>
struct LuaCallable<R (C::*)(A...) const noexcept> : LuaCallable<R (*)(A...)> {};

namespace luadetail {

template <class... A, std::size_t... I>
bool Fits([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    return (LuaArg<A>::Is(L, static_cast<int>(I) + 1) && ...);
}

template <class R, class... A, class F, std::size_t... I>
int Invoke([[maybe_unused]] lua_State* L, F& function, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        function(LuaArg<A>::Get(L, static_cast<int>(I) + 1)...);
        return 0;
    } else {
        return LuaResult<R>::Push(L, function(LuaArg<A>::Get(L, static_cast<int>(I) + 1)...));
    }
}

// Trailing optional parameters may be left out.
template <class... A>
constexpr int RequiredArgs() {
    constexpr bool optional[] = {LuaArg<A>::kOptional..., false};
    int count = static_cast<int>(sizeof...(A));
    while (count > 0 && optional[count - 1]) --count;
    return count;
}

template <class... A>
std::string Parameters() {
    std::string names;
    ((names += (names.empty() ? "" : ", ") + LuaArg<A>::Name()), ...);
    return names;
}

// The closure body of a function with one overload: its conversions check every argument, and a
// mismatch names the argument.
template <class F, class R, class... A>
int Direct(lua_State* L) {
    const LuaFunctionSet* set = LuaFunctionSet::Running(L);
    const int nargs = lua_gettop(L);
    if (nargs < RequiredArgs<A...>() || nargs > static_cast<int>(sizeof...(A))) return set->Reject(L, nargs);
    try {
        auto& function = *static_cast<F*>(set->overloads().front().callable.get());
        return Invoke<R, A...>(L, function, std::index_sequence_for<A...>{});
    } catch (...) {
        return set->Fail(L);
    }
}

template <class F, class R, class... A>
LuaOverload Make(F function, LuaTypeList<A...>) {
    LuaOverload overload;
    overload.minArgs = RequiredArgs<A...>();
    overload.maxArgs = static_cast<int>(sizeof...(A));
    overload.fits = [](lua_State* L) { return Fits<A...>(L, std::index_sequence_for<A...>{}); };
    overload.invoke = [](lua_State* L, void* callable) {
        return Invoke<R, A...>(L, *static_cast<F*>(callable), std::index_sequence_for<A...>{});
    };
    overload.parameters = Parameters<A...>();
    overload.callable = std::make_shared<F>(std::move(function));
    overload.direct = &Direct<F, R, A...>;
    return overload;
}

}  // namespace luadetail

template <class F>
LuaOverload LuaMakeOverload(F function) {
    using Callable = std::decay_t<F>;
    using Traits = LuaCallable<Callable>;
    return luadetail::Make<Callable, typename Traits::Result>(std::move(function), typename Traits::Args{});
}

// Member functions become callables whose first parameter is the receiver.
#define VQR_LUA_MEMBER_ADAPTER(QUALIFIERS)                                                           \
    template <class T, class R, class C, class... A>                                                \
    auto LuaMemberAdapter(R (C::*method)(A...) QUALIFIERS) {                                        \
        static_assert(std::is_base_of_v<C, T>, "the method belongs to the class or one of its bases"); \
        return [method](T& self, A... args) -> R { return (self.*method)(std::forward<A>(args)...); }; \
    }
VQR_LUA_MEMBER_ADAPTER()
VQR_LUA_MEMBER_ADAPTER(const)
VQR_LUA_MEMBER_ADAPTER(noexcept)
VQR_LUA_MEMBER_ADAPTER(const noexcept)
#undef VQR_LUA_MEMBER_ADAPTER

template <class T, class F>
auto LuaAsMethod(F function) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        return LuaMemberAdapter<T>(function);
    } else {
        return function;
    }
}

// Pushes a C++ callable as a Lua function; every failure inside it is reported, never raised.
template <class F>
void LuaPushFunction(lua_State* L, std::string name, F function) {
    auto set = std::make_unique<LuaFunctionSet>(std::move(name));
    set->Add(LuaMakeOverload(std::move(function)));
    LuaFunctionSet::Push(L, std::move(set));
}
