#pragma once
#include <functional>
#include <span>
#include <string>

#include <lua.hpp>

// The registration list: every export file adds the function that exports its classes, and
// each new interpreter runs them all in the order they were added. A registration that fails
// is reported and the others still run.
class LuaBindings {
public:
    using Binder = std::function<void(lua_State* L)>;
    // One line of a subsystem's table of exports.
    struct Export {
        const char* name;
        void (*binder)(lua_State* L);
    };

    // A second registration under the same name replaces the first in its place.
    static void Register(const std::string& name, Binder binder);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // A subsystem's table, in its order; Unregister takes off what Register put on.
    static void Register(std::span<const Export> exports);
    static void Unregister(std::span<const Export> exports);

    static void BindAll(lua_State* L);
    // Runs one binder the way BindAll does; false when it failed (reported).
    static bool Bind(lua_State* L, const std::string& name, const Binder& binder);
    // Binds a table into one interpreter the way BindAll does, for hosts that build their own.
    static void Bind(lua_State* L, std::span<const Export> exports);
};
