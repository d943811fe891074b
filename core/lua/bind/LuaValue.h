/*
 * Moves values between C++ and the Lua stack, with one LuaValue specialization for each C++ type
 * or family of types. Is tests the value at an index, Check converts it and reports a mismatch as
 * an empty optional, and Push leaves one value on top of the stack. Optionals, arrays and maps
 * hand their contents to the trait of the element type, so one element that does not fit fails the
 * whole conversion. Exported classes go through LuaObjects and LuaClasses instead of being copied
 * into tables. The enable_if conditions must stay mutually exclusive, or the choice of
 * specialization becomes ambiguous.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "core/LuaByteBuffer.h"
#include "core/lua/bind/LuaEnumName.h"
#include "core/lua/bind/LuaObject.h"
#include "core/lua/bind/LuaRef.h"
#include "core/lua/bind/LuaValueFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// True when LuaValue<T> is defined, since the primary template is only declared. It keeps arrays
// to convertible elements and keeps value types such as Vector3 out of the object pointer trait
// below. A specialization must be visible before the concept is first tested for its type, because
// the answer may not change later.
template <class T>
concept LuaHasValue = requires { LuaValue<T>::Name(); };

template <>
struct LuaValue<bool> {
    static std::string Name() { return "boolean"; }
    // Only a real boolean fits: Lua's truthiness is not applied, so 0, "true" and nil are all
    // refused.
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
    static std::optional<bool> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        return lua_toboolean(L, index) != 0;
    }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
};

// Numbers are truncated toward zero; NaN, infinities and values outside T do not fit.
template <class T>
struct LuaValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return "integer"; }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static std::optional<T> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        // Truncation comes before the range test, so values just outside can still fit: 255.9
        // becomes 255 for uint8_t, and -0.5 becomes zero for an unsigned type.
        const double value = std::trunc(lua_tonumber(L, index));
        // The exclusive upper bound is 2^digits: 256 for uint8_t (8 digits) and 128 for int8_t (7
        // digits, range -128 to 127). A power of two is exact in a double, while the maximum of a
        // 64-bit type would be rounded.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -limit : 0.0;
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too. The cast below is undefined for values outside T.
        if (!(value >= lowest && value < limit)) return std::nullopt;
        return static_cast<T>(value);
    }
    // With a double as lua_Number, integers beyond 2^53 lose their low bits: 2^53 + 1 reaches the
    // script as 2^53.
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

// Unlike the integer trait there is no range test: NaN and infinities pass through, and a float T
// keeps only about seven significant digits.
template <class T>
struct LuaValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Name() { return "number"; }
    // Tests the type tag rather than lua_isnumber, so a numeric string such as "5" does not fit.
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static std::optional<T> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        return static_cast<T>(lua_tonumber(L, index));
    }
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

// Strings are binary-safe; a number is accepted as its text, as Lua itself does. Nil is the
// absent string and reads as empty, as scripts pass nil where a name is unknown; a parameter whose
// nil means something else takes std::optional<std::string>. A string argument left out is still
// missing: only an explicit nil stands for it.
template <>
struct LuaValue<std::string_view> {
    static std::string Name() { return "string"; }
    static bool Is(lua_State* L, int index) {
        const int type = lua_type(L, index);
        return type == LUA_TSTRING || type == LUA_TNUMBER || type == LUA_TNIL;
    }
    // Valid while the value stays on the stack.
    static std::optional<std::string_view> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        // Nil has to be handled before lua_tolstring, which returns a null pointer for it.
        if (lua_isnil(L, index)) return std::string_view();
        size_t length = 0;
        // For a number, lua_tolstring replaces the stack slot itself with the text, so after this
        // call a numeric trait no longer accepts the same index.
        const char* text = lua_tolstring(L, index, &length);
        return std::string_view(text, length);
    }
    static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
};

template <>
struct LuaValue<std::string> {
    static std::string Name() { return "string"; }
    static bool Is(lua_State* L, int index) { return LuaValue<std::string_view>::Is(L, index); }
    // Copies the text, so the result outlives the stack slot. The view's Check decides what fits:
    // nil gives an empty string, a missing argument gives nothing.
    static std::optional<std::string> Check(lua_State* L, int index) {
        const auto view = LuaValue<std::string_view>::Check(L, index);
        if (!view) return std::nullopt;
        return std::string(*view);
    }
    static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
};

// Nil does not fit here, unlike the two string traits above, yet a null pointer is pushed as nil.
// A null sent to Lua and passed back is therefore refused by Check.
template <>
struct LuaValue<const char*> {
    static std::string Name() { return "string"; }
    static bool Is(lua_State* L, int index) {
        const int type = lua_type(L, index);
        return type == LUA_TSTRING || type == LUA_TNUMBER;
    }
    static std::optional<const char*> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        // Points into Lua's own string, so it is valid only while Lua keeps that string. The
        // length is dropped: a reader of the C string stops at the first zero byte.
        return lua_tostring(L, index);
    }
    static void Push(lua_State* L, const char* value) {
        if (value == nullptr) {
            lua_pushnil(L);
        } else {
            lua_pushstring(L, value);
        }
    }
};

template <>
struct LuaValue<LuaByteBuffer> {
    static std::string Name() { return "string"; }
    // Numbers are refused instead of being turned into text, so the bytes are exactly those of a
    // string the script built.
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static std::optional<LuaByteBuffer> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        size_t length = 0;
        const char* data = lua_tolstring(L, index, &length);
        // The explicit length keeps embedded zero bytes, which a plain C string would cut off.
        return LuaByteBuffer(std::string_view(data, length));
    }
    static void Push(lua_State* L, const LuaByteBuffer& value) { lua_pushlstring(L, value.view().data(), value.view().size()); }
};

// Enums are numbers; their names are a table under the enum's exported name (LuaEnum).
template <class E>
struct LuaValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static std::string Name() { return LuaEnumName<E>::Get(); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static std::optional<E> Check(lua_State* L, int index) {
        // Applies the range of the underlying type but does not compare with the declared
        // enumerators. With a uint8_t underlying type, 300 passes Is and fails here, while 99 is
        // accepted even if no enumerator has that value.
        const auto value = LuaValue<Underlying>::Check(L, index);
        if (!value) return std::nullopt;
        return static_cast<E>(*value);
    }
    static void Push(lua_State* L, E value) { LuaValue<Underlying>::Push(L, static_cast<Underlying>(value)); }
};

// Nil (or a missing trailing argument) is the empty optional.
template <class T>
struct LuaValue<std::optional<T>> {
    static constexpr bool kOptional = true;
    static std::string Name() { return LuaValue<T>::Name() + "|nil"; }
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || LuaValue<T>::Is(L, index); }
    static std::optional<std::optional<T>> Check(lua_State* L, int index) {
        // Two levels are at work: the outer optional says whether the conversion succeeded, the
        // inner one whether a value was given. in_place builds a filled outer around an empty
        // inner; a plain nullopt would report a mismatch.
        if (lua_isnoneornil(L, index)) return std::optional<std::optional<T>>(std::in_place, std::nullopt);
        // Nil never reaches this call, so an optional string keeps nil apart from "", which the
        // string trait alone would merge.
        auto value = LuaValue<T>::Check(L, index);
        if (!value) return std::nullopt;
        return std::optional<T>(std::move(*value));
    }
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value) {
            LuaValue<T>::Push(L, *value);
        } else {
            lua_pushnil(L);
        }
    }
};

// The engine's value types travel as tables: {x=, y=, z=}, {x=, y=, z=, w=}, {r=, g=, b=, a=}.
struct LuaFieldTable {
    // Reads the named number fields of the table at `index` (raw access); false when one is missing.
    template <std::size_t N>
    static bool Read(lua_State* L, int index, const char* const (&names)[N], float* const (&out)[N], std::size_t required = N) {
        // The type is tested first because lua_rawget requires a table at the index.
        if (lua_type(L, index) != LUA_TTABLE) return false;
        // A relative index would shift with each push, so it is made absolute: with 4 values on
        // the stack, -1 becomes 4 - 1 + 1 = 4. Pseudo-indices such as the registry are not handled
        // by this formula.
        if (index < 0) index = lua_gettop(L) + index + 1;
        for (std::size_t i = 0; i < N; ++i) {
            lua_pushstring(L, names[i]);
            // Replaces the key on top with its value, so the single pop below leaves the stack as
            // it was on every path.
            lua_rawget(L, index);
            const bool number = lua_type(L, -1) == LUA_TNUMBER;
            // Outputs are written as the fields are read, so after a false return some may already
            // be changed. The callers below fill a local and drop it on failure.
            if (number) *out[i] = static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
            // Names from position `required` onward are optional: when one is missing or not a
            // number, its output keeps the value it had before the call.
            if (!number && i < required) return false;
        }
        return true;
    }
    template <std::size_t N>
    static void Push(lua_State* L, const char* const (&names)[N], const float (&values)[N]) {
        // Reserves room for N named fields up front, so filling the table does not have to grow
        // it.
        lua_createtable(L, 0, static_cast<int>(N));
        for (std::size_t i = 0; i < N; ++i) {
            lua_pushnumber(L, values[i]);
            // The table lies at -2 beneath the number just pushed. lua_setfield pops that number,
            // which leaves the table on top for the next round and for the caller.
            lua_setfield(L, -2, names[i]);
        }
    }
};

// Fields beyond those asked for are ignored, so {x=1, y=2, z=3} fits Vector2 as well as Vector3.
// Code that picks a type by Is should try the type with more fields first.
template <>
struct LuaValue<engine::Vector2> {
    static std::string Name() { return "Vector2"; }
    static std::optional<engine::Vector2> Check(lua_State* L, int index) {
        engine::Vector2 v;
        if (!LuaFieldTable::Read(L, index, {"x", "y"}, {&v.x, &v.y})) return std::nullopt;
        return v;
    }
    // Runs the whole conversion, as only reading the fields tells whether they are numbers. Is
    // followed by Check reads the table twice.
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Vector2& v) { LuaFieldTable::Push(L, {"x", "y"}, {v.x, v.y}); }
};

template <>
struct LuaValue<engine::Vector3> {
    static std::string Name() { return "Vector3"; }
    static std::optional<engine::Vector3> Check(lua_State* L, int index) {
        engine::Vector3 v;
        if (!LuaFieldTable::Read(L, index, {"x", "y", "z"}, {&v.x, &v.y, &v.z})) return std::nullopt;
        return v;
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Vector3& v) { LuaFieldTable::Push(L, {"x", "y", "z"}, {v.x, v.y, v.z}); }
};

template <>
struct LuaValue<engine::Vector4> {
    static std::string Name() { return "Vector4"; }
    static std::optional<engine::Vector4> Check(lua_State* L, int index) {
        engine::Vector4 v;
        if (!LuaFieldTable::Read(L, index, {"x", "y", "z", "w"}, {&v.x, &v.y, &v.z, &v.w})) return std::nullopt;
        return v;
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Vector4& v) {
        LuaFieldTable::Push(L, {"x", "y", "z", "w"}, {v.x, v.y, v.z, v.w});
    }
};

// Uses the same four field names as Vector4, so a table for one fits the other and Is cannot tell
// them apart.
template <>
struct LuaValue<engine::Quaternion> {
    static std::string Name() { return "Quaternion"; }
    static std::optional<engine::Quaternion> Check(lua_State* L, int index) {
        engine::Quaternion q;
        if (!LuaFieldTable::Read(L, index, {"x", "y", "z", "w"}, {&q.x, &q.y, &q.z, &q.w})) return std::nullopt;
        return q;
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Quaternion& q) {
        LuaFieldTable::Push(L, {"x", "y", "z", "w"}, {q.x, q.y, q.z, q.w});
    }
};

// Alpha may be left out (opaque), as Color{r, g, b} does.
template <>
struct LuaValue<engine::Color> {
    static std::string Name() { return "Color"; }
    static std::optional<engine::Color> Check(lua_State* L, int index) {
        engine::Color c;
        // Three required names make r, g and b mandatory. For {r=1, g=0, b=0} the fourth name has
        // i = 3, which is not below 3, so the read succeeds and c.a keeps its default. An alpha
        // that is not a number is treated the same way.
        if (!LuaFieldTable::Read(L, index, {"r", "g", "b", "a"}, {&c.r, &c.g, &c.b, &c.a}, 3)) return std::nullopt;
        return c;
    }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static void Push(lua_State* L, const engine::Color& c) { LuaFieldTable::Push(L, {"r", "g", "b", "a"}, {c.r, c.g, c.b, c.a}); }
};

// Arrays are tables 1..n.
template <class T>
struct LuaValue<std::vector<T>, std::enable_if_t<LuaHasValue<T>>> {
    static std::string Name() { return LuaValue<T>::Name() + "[]"; }
    // Looks at the table only, not at its elements, so Check can still fail after Is returned
    // true.
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
    static std::optional<std::vector<T>> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        if (index < 0) index = lua_gettop(L) + index + 1;
        // For a table with holes, Lua may report the length at any border, so elements after a nil
        // may not be read.
        const int count = static_cast<int>(lua_objlen(L, index));
        std::vector<T> items;
        items.reserve(count);
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, index, i);
            auto item = LuaValue<T>::Check(L, -1);
            // Popped before the result is tested, so success and failure both leave the stack
            // balanced.
            lua_pop(L, 1);
            // One element that does not fit refuses the whole array: {1, "a", 3} gives no
            // std::vector<int>, not a shorter one.
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return items;
    }
    static void Push(lua_State* L, const std::vector<T>& items) {
        lua_createtable(L, static_cast<int>(items.size()), 0);
        for (std::size_t i = 0; i < items.size(); ++i) {
            LuaValue<T>::Push(L, items[i]);
            // C++ index 0 is stored under Lua key 1, and the call pops the element. An element
            // pushed as nil, such as an empty optional, leaves a hole, which can shorten the
            // length the script sees.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    }
};

// Maps with string keys are tables; other keys do not fit.
template <class Map>
struct LuaStringMapValue {
    using T = typename Map::mapped_type;
    static std::string Name() { return "table"; }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
    static std::optional<Map> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        if (index < 0) index = lua_gettop(L) + index + 1;
        Map entries;
        // A nil key asks lua_next for the first entry. Each call then takes the key on top and
        // pushes the next key and its value, or nothing at the end.
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            auto value = LuaValue<T>::Check(L, -1);
            // The key's type must be checked before lua_tolstring touches it: converting a number
            // key in place would confuse the following lua_next.
            if (lua_type(L, -2) != LUA_TSTRING || !value) {
                // Leaving in the middle of the traversal, both the key and the value are still on
                // the stack.
                lua_pop(L, 2);
                return std::nullopt;
            }
            size_t length = 0;
            const char* key = lua_tolstring(L, -2, &length);
            entries.emplace(std::string(key, length), std::move(*value));
            // Removes only the value; the key stays on top for lua_next to continue from.
            lua_pop(L, 1);
        }
        return entries;
    }
    static void Push(lua_State* L, const Map& entries) {
        lua_createtable(L, 0, static_cast<int>(entries.size()));
        for (const auto& [key, value] : entries) {
            lua_pushlstring(L, key.data(), key.size());
            LuaValue<T>::Push(L, value);
            // Key and value lie above the table, hence -3; the call pops both. A value pushed as
            // nil creates no entry.
            lua_rawset(L, -3);
        }
    }
};

// Both map types share the conversion above and differ only in the container it builds or walks.
template <class T>
struct LuaValue<std::map<std::string, T>> : LuaStringMapValue<std::map<std::string, T>> {};
template <class T>
struct LuaValue<std::unordered_map<std::string, T>> : LuaStringMapValue<std::unordered_map<std::string, T>> {};

// Any Lua value, held by reference; nil is the empty reference.
template <>
struct LuaValue<LuaRef> {
    static std::string Name() { return "any"; }
    // Even a missing argument fits, so a choice made by Is should test this type after more
    // specific ones.
    static bool Is(lua_State*, int) { return true; }
    static std::optional<LuaRef> Check(lua_State* L, int index) { return LuaRef::At(L, index); }
    static void Push(lua_State* L, const LuaRef& ref) {
        // An empty reference has nothing to push, but callers count on exactly one new value, so
        // nil takes its place.
        if (!ref.PushValue(L)) lua_pushnil(L);
    }
};

template <>
struct LuaValue<LuaFunction> {
    static std::string Name() { return "function"; }
    // Nil or a missing argument fits and stands for no function. Tables or userdata made callable
    // with __call do not fit, because the type tag is tested.
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || lua_type(L, index) == LUA_TFUNCTION; }
    static std::optional<LuaFunction> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        return LuaFunction::At(L, index);
    }
    // Goes through the LuaRef trait, so an empty function is pushed as nil.
    static void Push(lua_State* L, const LuaFunction& function) { LuaValue<LuaRef>::Push(L, function); }
};

template <>
struct LuaValue<LuaTable> {
    static std::string Name() { return "table"; }
    // As with functions, nil and missing arguments fit; userdata does not, even if it can be
    // indexed like a table.
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || lua_type(L, index) == LUA_TTABLE; }
    static std::optional<LuaTable> Check(lua_State* L, int index) {
        if (!Is(L, index)) return std::nullopt;
        return LuaTable::At(L, index);
    }
    static void Push(lua_State* L, const LuaTable& table) { LuaValue<LuaRef>::Push(L, table); }
};

// Depends on a template parameter, so a static_assert on it fires only when the branch holding it
// is instantiated for a concrete type, not when the template is merely defined.
template <class>
inline constexpr bool LuaAlwaysFalse = false;

// Exported objects by pointer: nil is null. Engine objects are held weakly by their userdata;
// other classes reach Lua only as std::shared_ptr (a raw pointer could dangle).
template <class T>
struct LuaValue<T*, std::enable_if_t<std::is_class_v<T> && !LuaHasValue<std::remove_cv_t<T>>>> {
    using U = std::remove_cv_t<T>;
    static std::string Name() { return LuaClasses::DisplayName(LuaClasses::Of<U>()); }
    static bool Is(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return true;
        if constexpr (LuaEngineObject<U>) {
            const LuaObjectBox* box = LuaObjects::BoxAt(L, index);
            if (box == nullptr || !box->cls->engineObject) return false;
            // The class recorded in the box is tried first. If it is not derived from U, the
            // dynamic type decides below, which accepts an object that was pushed under a base
            // class but really is a U.
            if (box->cls->IsA(&LuaClasses::Of<U>())) return true;
            engine::Object* object = box->object.get();
            // A destroyed object has no dynamic type left to ask, so its handle counts as fitting
            // here.
            return object == nullptr || dynamic_cast<U*>(object) != nullptr;
        } else {
            return LuaObjects::Matches(L, index, LuaClasses::Of<U>());
        }
    }
    static std::optional<T*> Check(lua_State* L, int index) {
        U* object = nullptr;
        if constexpr (LuaEngineObject<U>) {
            if (const LuaObjectBox* box = LuaObjects::BoxAt(L, index)) object = LuaEngineCast<U>(box->object.get(), *box);
        } else {
            // SharedAt returns an untyped pointer for the class it was asked for, so the cast must
            // name that same class. The result carries no ownership: the box keeps the object
            // alive, not this pointer.
            object = static_cast<U*>(LuaObjects::SharedAt(L, index, LuaClasses::Of<U>()));
        }
        if (object != nullptr) return object;
        // Null is a valid result only when the script passed nil or nothing. Any other value that
        // yielded no object is a mismatch.
        if (lua_isnoneornil(L, index)) return static_cast<T*>(nullptr);
        return std::nullopt;
    }
    static void Push(lua_State* L, T* object) {
        if constexpr (LuaEngineObject<U>) {
            // Lua has no notion of const, so the qualifier is dropped and the object is pushed
            // under its unqualified class.
            LuaObjects::PushEngine(L, const_cast<U*>(object), LuaClasses::Of<U>());
        } else {
            static_assert(LuaAlwaysFalse<T>, "only engine objects reach Lua by raw pointer; use std::shared_ptr");
        }
    }
};

template <class T>
struct LuaValue<std::shared_ptr<T>, std::enable_if_t<std::is_class_v<T> && !LuaEngineObject<T>>> {
    static std::string Name() { return LuaClasses::DisplayName(LuaClasses::Of<T>()); }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || LuaObjects::Matches(L, index, LuaClasses::Of<T>());
    }
    static std::optional<std::shared_ptr<T>> Check(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return std::shared_ptr<T>();
        const LuaObjectBox* box = LuaObjects::BoxAt(L, index);
        void* pointer = LuaObjects::SharedAt(L, index, LuaClasses::Of<T>());
        // A missing box means the value is no exported object; a null pointer with a box means it
        // is not one of class T.
        if (box == nullptr || pointer == nullptr) return std::nullopt;
        // The aliasing constructor shares ownership with the box but points at the T. The object
        // therefore survives even if Lua collects the userdata while C++ still holds the result.
        return std::shared_ptr<T>(box->shared, static_cast<T*>(pointer));
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& object) {
        LuaObjects::PushShared(L, std::const_pointer_cast<std::remove_cv_t<T>>(object), LuaClasses::Of<std::remove_cv_t<T>>());
    }
};

// Engine objects held by std::shared_ptr (loaded assets) reach Lua as every engine object does:
// a weak handle, read as nil once the object is destroyed.
template <class T>
struct LuaValue<std::shared_ptr<T>, std::enable_if_t<std::is_class_v<T> && LuaEngineObject<T>>> {
    static std::string Name() { return LuaValue<T*>::Name(); }
    static bool Is(lua_State* L, int index) { return LuaValue<T*>::Is(L, index); }
    static std::optional<std::shared_ptr<T>> Check(lua_State* L, int index) {
        const std::optional<T*> object = LuaValue<T*>::Check(L, index);
        if (!object) return std::nullopt;
        if (*object == nullptr) return std::shared_ptr<T>();
        // The raw pointer alone would not keep the object alive, so ownership is taken from the
        // object itself. When no shared_ptr owns it, lock() is empty and the result is a null
        // pointer, not a mismatch.
        const std::shared_ptr<engine::Object> owner = (*object)->weak_from_this().lock();
        return owner ? std::shared_ptr<T>(owner, *object) : std::shared_ptr<T>();
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& object) {
        LuaValue<T*>::Push(L, const_cast<std::remove_cv_t<T>*>(object.get()));
    }
};

// Delegates build on the traits above.
#include "core/lua/bind/LuaDelegate.h"
