#pragma once
#include <functional>
#include <string>

#include <lua.hpp>

// The registration list: every export file adds the function that exports its classes, and
// each new interpreter runs them all in the order they were added. A registration that fails
// is reported and the others still run.
class LuaBindings {
public:
    using Binder = std::function<void(lua_State* L)>;

    // A second registration under the same name replaces the first in its place.
    static void Register(const std::string& name, Binder binder);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);

    static void BindAll(lua_State* L);
    // Runs one binder the way BindAll does; false when it failed (reported).
    static bool Bind(lua_State* L, const std::string& name, const Binder& binder);
};
