#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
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
    // The value held until the call; empty when the argument is not one.
    using Held = std::optional<V>;
    static Held TryGet(lua_State* L, int index) { return LuaValue<V>::Check(L, index); }
    static V&& Use(Held& held) { return std::move(*held); }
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
    // Null when the argument is not a live object of the class.
    using Held = U*;
    static Held TryGet(lua_State* L, int index) {
        const auto object = LuaValue<U*>::Check(L, index);
        return object ? *object : nullptr;
    }
    static U& Use(Held held) { return *held; }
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

// Values for a function's trailing parameters, written once where the function is exported:
//   .Static("Load", &load, LuaDefaults(LoadDelegate(), false))
// A trailing argument left out, or given as nil, takes its parameter's default.
template <class... D>
struct LuaDefaults {
    std::tuple<D...> values;
    explicit LuaDefaults(D... given) : values(std::move(given)...) {}
};
template <class... D>
LuaDefaults(D...) -> LuaDefaults<D...>;

namespace luadetail {

// The callable with the defaults of its last parameters.
template <class F, class Defaults>
struct Bound {
    F function;
    Defaults defaults;
};

template <class Defaults>
constexpr std::size_t kDefaultCount = std::tuple_size_v<Defaults>;

// The first parameter that has a default.
template <class Defaults, class... A>
constexpr std::size_t FirstDefault() {
    static_assert(kDefaultCount<Defaults> <= sizeof...(A), "more defaults than parameters");
    return sizeof...(A) - kDefaultCount<Defaults>;
}

template <class A, std::size_t I, std::size_t First>
bool Fits(lua_State* L) {
    const int index = static_cast<int>(I) + 1;
    if constexpr (I >= First) {
        if (lua_isnoneornil(L, index)) return true;
    }
    return LuaArg<A>::Is(L, index);
}

template <class Defaults, class... A, std::size_t... I>
bool FitsAll([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr std::size_t first = FirstDefault<Defaults, A...>();
    return (Fits<A, I, first>(L) && ...);
}

// The argument at I, or its parameter's default when the argument is missing or nil.
template <class A, std::size_t I, std::size_t First, class Defaults>
decltype(auto) Read(lua_State* L, [[maybe_unused]] const Defaults& defaults) {
    const int index = static_cast<int>(I) + 1;
    if constexpr (I >= First) {
        using V = std::remove_cvref_t<A>;
        static_assert(LuaHasValue<V>, "a parameter with a default is a value, not an object reference");
        if (lua_isnoneornil(L, index)) return V(std::get<I - First>(defaults));
        return V(LuaArg<A>::Get(L, index));
    } else {
        return LuaArg<A>::Get(L, index);
    }
}

template <class R, class... A, class F, class Defaults, std::size_t... I>
int Invoke([[maybe_unused]] lua_State* L, Bound<F, Defaults>& bound, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr std::size_t first = FirstDefault<Defaults, A...>();
    if constexpr (std::is_void_v<R>) {
        bound.function(Read<A, I, first>(L, bound.defaults)...);
        return 0;
    } else {
        return LuaResult<R>::Push(L, bound.function(Read<A, I, first>(L, bound.defaults)...));
    }
}

// What TryRead keeps for parameter A until the call: its default or the argument read.
template <class A>
using Held = typename LuaArg<A>::Held;

template <class A>
bool IsHeld(const Held<A>& held) {
    if constexpr (std::is_pointer_v<Held<A>>) {
        return held != nullptr;
    } else {
        return held.has_value();
    }
}

// Reads the argument at I into `held` (its default when it is missing or nil); false when it is
// not a value of the parameter's type.
template <class A, std::size_t I, std::size_t First, class Defaults>
bool TryRead(lua_State* L, [[maybe_unused]] const Defaults& defaults, Held<A>& held) {
    const int index = static_cast<int>(I) + 1;
    if constexpr (I >= First) {
        using V = std::remove_cvref_t<A>;
        static_assert(LuaHasValue<V>, "a parameter with a default is a value, not an object reference");
        if (lua_isnoneornil(L, index)) {
            held.emplace(V(std::get<I - First>(defaults)));
            return true;
        }
    }
    held = LuaArg<A>::TryGet(L, index);
    return IsHeld<A>(held);
}

// An argument that did not read: when every argument's type fits, this is the overload and the
// value is wrong (a destroyed object, a number out of range), which is reported; otherwise the
// arguments are another overload's.
template <class Defaults, class... A>
int NotRead(lua_State* L, int failed) {
    if (!FitsAll<Defaults, A...>(L, std::index_sequence_for<A...>{})) return LuaOverload::kNoFit;
    static std::string (*const names[])() = {&LuaArg<A>::Name...};
    throw LuaArgumentError(failed, LuaArgumentProblem(L, failed, names[failed - 1]()));
}

// Reading a number as text turns the argument itself into a string, which another overload
// would then see: an overload with text parameters is matched by the argument types first.
template <class V>
constexpr bool kReadsAsText = std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                              std::is_same_v<V, const char*>;
template <class V>
constexpr bool kReadsAsText<std::optional<V>> = kReadsAsText<V>;

// Each argument is checked and converted once, then the callable runs; kNoFit when the argument
// types are another overload's.
template <class R, class... A, class F, class Defaults, std::size_t... I>
int TryInvoke([[maybe_unused]] lua_State* L, Bound<F, Defaults>& bound, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr std::size_t first = FirstDefault<Defaults, A...>();
    if constexpr ((kReadsAsText<std::remove_cvref_t<A>> || ...)) {
        if (!FitsAll<Defaults, A...>(L, std::index_sequence_for<A...>{})) return LuaOverload::kNoFit;
    }
    std::tuple<Held<A>...> held;
    int failed = 0;
    const bool read = ((TryRead<A, I, first>(L, bound.defaults, std::get<I>(held)) || ((failed = static_cast<int>(I) + 1), false)) && ...);
    if (!read) return NotRead<Defaults, A...>(L, failed);
    if constexpr (std::is_void_v<R>) {
        bound.function(LuaArg<A>::Use(std::get<I>(held))...);
        return 0;
    } else {
        return LuaResult<R>::Push(L, bound.function(LuaArg<A>::Use(std::get<I>(held))...));
    }
}

// Trailing optional parameters, and those with a default, may be left out.
template <class Defaults, class... A, std::size_t... I>
constexpr int RequiredArgs(std::index_sequence<I...>) {
    [[maybe_unused]] constexpr std::size_t first = FirstDefault<Defaults, A...>();
    constexpr bool omittable[] = {(LuaArg<A>::kOptional || I >= first)..., false};
    int count = static_cast<int>(sizeof...(A));
    while (count > 0 && omittable[count - 1]) --count;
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
template <class F, class Defaults, class R, class... A>
int Direct(lua_State* L) {
    const LuaFunctionSet* set = LuaFunctionSet::Running(L);
    const int nargs = lua_gettop(L);
    constexpr int required = RequiredArgs<Defaults, A...>(std::index_sequence_for<A...>{});
    if (nargs < required || nargs > static_cast<int>(sizeof...(A))) return set->Reject(L, nargs);
    try {
        auto& bound = *static_cast<Bound<F, Defaults>*>(set->overloads().front().callable.get());
        return Invoke<R, A...>(L, bound, std::index_sequence_for<A...>{});
    } catch (...) {
        return set->Fail(L);
    }
}

template <class F, class Defaults, class R, class... A>
LuaOverload Make(F function, Defaults defaults, LuaTypeList<A...>) {
    using Callable = Bound<F, Defaults>;
    LuaOverload overload;
    overload.minArgs = RequiredArgs<Defaults, A...>(std::index_sequence_for<A...>{});
    overload.maxArgs = static_cast<int>(sizeof...(A));
    overload.tryInvoke = [](lua_State* L, void* callable) {
        return TryInvoke<R, A...>(L, *static_cast<Callable*>(callable), std::index_sequence_for<A...>{});
    };
    overload.parameters = Parameters<A...>();
    overload.callable = std::make_shared<Callable>(Callable{std::move(function), std::move(defaults)});
    overload.direct = &Direct<F, Defaults, R, A...>;
    return overload;
}

}  // namespace luadetail

template <class F, class... D>
LuaOverload LuaMakeOverload(F function, LuaDefaults<D...> defaults) {
    using Callable = std::decay_t<F>;
    using Traits = LuaCallable<Callable>;
    return luadetail::Make<Callable, std::tuple<D...>, typename Traits::Result>(
        std::move(function), std::move(defaults.values), typename Traits::Args{});
}

template <class F>
LuaOverload LuaMakeOverload(F function) {
    return LuaMakeOverload(std::move(function), LuaDefaults<>());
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
