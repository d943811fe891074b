#pragma once
#include <optional>
#include <string>

#include <lua.hpp>

#include "core/lua/bind/LuaValue.h"
#include "engine/scene/Object.h"

// The target of a binder as a script passes it. A destroyed object of the right class stands for
// null, as the engine's comparison with null has it, so the binder gives its reference back and
// reports failure instead of the whole call being refused.
template <class T>
struct BinderTarget {
    T* object = nullptr;
};

template <class T>
struct LuaValue<BinderTarget<T>> {
    static std::string Name() { return LuaValue<T*>::Name(); }
    static bool Is(lua_State* L, int index) { return Check(L, index).has_value(); }
    static std::optional<BinderTarget<T>> Check(lua_State* L, int index) {
        if (IsDestroyed(L, index)) return BinderTarget<T>{};
        const std::optional<T*> object = LuaValue<T*>::Check(L, index);
        if (!object) return std::nullopt;
        return BinderTarget<T>{*object};
    }
    static void Push(lua_State* L, const BinderTarget<T>& target) { LuaValue<T*>::Push(L, target.object); }

private:
    static bool IsDestroyed(lua_State* L, int index) {
        const LuaObjectBox* box = LuaObjects::BoxAt(L, index);
        return box != nullptr && box->cls->engineObject && box->object.get() == nullptr &&
               box->cls->IsA(&LuaClasses::Of<T>());
    }
};
