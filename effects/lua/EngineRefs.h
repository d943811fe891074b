#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Ref.h"

// Fields holding engine objects by weak reference, as read-write properties: a list crosses to
// Lua as a table of the objects (a destroyed one reads nil) and comes back as a new list, nil
// being the empty list.
namespace enginerefs {

template <class T>
std::vector<T*> Pointers(const std::vector<engine::Ref<T>>& refs) {
    std::vector<T*> objects;
    objects.reserve(refs.size());
    for (const auto& ref : refs) objects.push_back(ref.get());
    return objects;
}

template <class T>
std::vector<engine::Ref<T>> Refs(const std::optional<std::vector<T*>>& objects) {
    std::vector<engine::Ref<T>> refs;
    for (T* object : objects.value_or(std::vector<T*>{})) refs.emplace_back(object);
    return refs;
}

template <class Owner, class T>
void List(LuaClass<Owner>& cls, const std::string& name, std::vector<engine::Ref<T>> Owner::*field) {
    cls.Property(name, [field](Owner& self) { return Pointers(self.*field); },
                 [field](Owner& self, const std::optional<std::vector<T*>>& items) { self.*field = Refs(items); });
}

template <class Owner, class T>
void One(LuaClass<Owner>& cls, const std::string& name, engine::Ref<T> Owner::*field) {
    cls.Property(name, [field](Owner& self) { return (self.*field).get(); },
                 [field](Owner& self, T* object) { self.*field = object; });
}

}  // namespace enginerefs
