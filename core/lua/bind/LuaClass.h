#pragma once
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "core/lua/bind/LuaClassTables.h"
#include "core/lua/bind/LuaDelegateTable.h"
#include "core/lua/bind/LuaEnum.h"
#include "core/lua/bind/LuaSignature.h"

// Exports a C++ class to one interpreter:
//
//   LuaClass<engine::Transform>(L, "Transform")
//       .Base<engine::Component>()
//       .Method("SetLocalPosition", [](engine::Transform& t, float x, float y, float z) {
//           t.setLocalPosition({x, y, z});
//       })
//       .Method("SetLocalPosition", &engine::Transform::setLocalPosition)   // a second overload
//       .Property("localPosition", &engine::Transform::localPosition, &engine::Transform::setLocalPosition)
//       .Static("Find", &findTransform)
//       .Method("SetParent", &engine::Transform::SetParent, LuaDefaults(true));  // SetParent(p) keeps the world pose
//
// Methods take the receiver first (member function pointers do so implicitly); overloads are
// tried in the order they were added. LuaDefaults gives the trailing parameters the values a
// missing (or nil) argument takes. Engine objects reach Lua by pointer, other classes as
// std::shared_ptr. A failure throws std::runtime_error; the registration list reports it.
template <class T>
class LuaClass {
public:
    LuaClass(lua_State* L, std::string name) : L_(L), info_(LuaClasses::Of<T>()) {
        LuaClassTables::Declare(L, info_, name, LuaEngineObject<T>);
    }

    template <class B>
    LuaClass& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "a base class of T");
        LuaClassTables::SetBase(L_, info_, LuaClasses::Of<B>(),
                                [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
        return *this;
    }

    template <class F>
    LuaClass& Method(const std::string& name, F function) {
        return Add(LuaClassTables::Slot::Member, name, LuaAsMethod<T>(function));
    }
    template <class F>
    LuaClass& Static(const std::string& name, F function) {
        return Add(LuaClassTables::Slot::Member, name, function);
    }
    template <class F, class... D>
    LuaClass& Method(const std::string& name, F function, LuaDefaults<D...> defaults) {
        return Add(LuaClassTables::Slot::Member, name, LuaAsMethod<T>(function), std::move(defaults));
    }
    template <class F, class... D>
    LuaClass& Static(const std::string& name, F function, LuaDefaults<D...> defaults) {
        return Add(LuaClassTables::Slot::Member, name, function, std::move(defaults));
    }

    // A getter (method or callable taking the receiver), with an optional setter.
    template <class G>
    LuaClass& Property(const std::string& name, G getter) {
        return Add(LuaClassTables::Slot::Getter, name, Getter(getter));
    }
    template <class G, class S>
    LuaClass& Property(const std::string& name, G getter, S setter) {
        Add(LuaClassTables::Slot::Getter, name, Getter(getter));
        return Add(LuaClassTables::Slot::Setter, name, Setter(setter));
    }
    // A property scripts may only set; reading it gives nil.
    template <class S>
    LuaClass& WriteOnlyProperty(const std::string& name, S setter) {
        return Add(LuaClassTables::Slot::Setter, name, Setter(setter));
    }
    // A data member, read and written.
    template <class V, class C>
    LuaClass& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a member of T or of one of its bases");
        return Property(name, [member](T& self) -> const V& { return self.*member; },
                        [member](T& self, V value) { self.*member = std::move(value); });
    }

    template <class G>
    LuaClass& StaticProperty(const std::string& name, G getter) {
        return Add(LuaClassTables::Slot::StaticGetter, name, StaticGetter(getter));
    }
    template <class G, class S>
    LuaClass& StaticProperty(const std::string& name, G getter, S setter) {
        Add(LuaClassTables::Slot::StaticGetter, name, StaticGetter(getter));
        return Add(LuaClassTables::Slot::StaticSetter, name, StaticSetter(setter));
    }

    // Nested enum: its names under Owner.Name.
    template <class E>
    LuaClass& Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
        LuaEnum<E>(L_, info_.name + "." + name, values);
        return *this;
    }
    // Nested delegate type: Owner.Name(func [, self]) makes a delegate.
    LuaClass& Delegate(const std::string& name) {
        LuaClassTables::PushPath(L_, info_.name + "." + name);
        lua_createtable(L_, 0, 1);
        lua_pushcfunction(L_, &LuaDelegateTable::Construct);
        lua_setfield(L_, -2, "__call");
        lua_setmetatable(L_, -2);
        lua_pop(L_, 1);
        return *this;
    }
    // Nested class: exported as Owner.Name.
    template <class U>
    LuaClass<U> Nested(const std::string& name) {
        return LuaClass<U>(L_, info_.name + "." + name);
    }

    const std::string& name() const { return info_.name; }

private:
    template <class F, class... D>
    LuaClass& Add(LuaClassTables::Slot slot, const std::string& name, F function, LuaDefaults<D...> defaults = LuaDefaults<>()) {
        LuaClassTables::Add(L_, info_, slot, name, LuaMakeOverload(std::move(function), std::move(defaults)));
        return *this;
    }

    template <class G>
    static auto Getter(G getter) {
        return LuaAsMethod<T>(getter);
    }
    template <class S>
    static auto Setter(S setter) {
        return LuaAsMethod<T>(setter);
    }
    template <class G>
    static auto StaticGetter(G getter) {
        if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
            return [getter]() -> const auto& { return *getter; };
        } else {
            return getter;
        }
    }
    template <class S>
    static auto StaticSetter(S setter) {
        if constexpr (std::is_pointer_v<S> && !std::is_function_v<std::remove_pointer_t<S>>) {
            return [setter](std::remove_pointer_t<S> value) { *setter = std::move(value); };
        } else {
            return setter;
        }
    }

    lua_State* L_;
    LuaClassInfo& info_;
};
