/*
 * Turns a Lua string or class table into a component type. A string is looked up directly; a table
 * first gives its class name, goes through the same lookup and must then prove to be the real
 * class table. Failures are stored as text in the result and become an error only when Require is
 * called, since only then is the argument's position known.
 */
#include "core/lua/bind/ComponentTypeArg.h"

#include <exception>

#include <fmt/format.h>

#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaClassTables.h"
#include "core/lua/bind/LuaFunctionSet.h"
#include "core/lua/bind/LuaStackGuard.h"

namespace {

// The "__name" of the value's metatable: exported class tables carry their class name there.
// Stack: unchanged.
std::string classNameOf(lua_State* L, int index) {
    LuaStackGuard guard(L);
    if (!lua_getmetatable(L, index)) return {};
    lua_pushstring(L, "__name");
    lua_rawget(L, -2);
    // The string is copied before the guard goes out of scope, while Lua still holds it on the
    // stack. Testing for LUA_TSTRING keeps a number from being converted.
    return lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : std::string();
}

// Whether a global of that name is an exported class (which then is not a component type).
bool isExportedClass(lua_State* L, const std::string& name) {
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, name.c_str());
    return lua_istable(L, -1) && classNameOf(L, -1) == name;
}

// Whether the table at `index` is the class table of `type` in this interpreter.
bool isClassTableOf(lua_State* L, int index, const ComponentType& type) {
    const LuaClassInfo* info = LuaClasses::FindExported(type.type);
    if (info == nullptr) return false;
    // A negative index would shift with the push below. With three values on the stack, -1 becomes
    // 3; left at -1 it would name the pushed class table, which always equals itself.
    if (index < 0) index = lua_gettop(L) + index + 1;
    LuaStackGuard guard(L);
    try {
        LuaClassTables::PushClassTable(L, *info);
    } catch (const std::exception&) {
        return false;
    }
    return lua_rawequal(L, -1, index) != 0;
}

ComponentTypeArg fromName(lua_State* L, const std::string& name) {
    ComponentTypeArg arg;
    arg.type = ComponentTypes::Find(name);
    if (!arg.type) {
        arg.problem = isExportedClass(L, name) ? fmt::format("'{0}' is not a component type", name)
                                               : fmt::format("unknown component type '{0}'", name);
    }
    return arg;
}

ComponentTypeArg fromClassTable(lua_State* L, int index) {
    const std::string name = classNameOf(L, index);
    ComponentTypeArg arg;
    if (name.empty()) {
        arg.problem = "a component type name or class expected, got a plain table";
        return arg;
    }
    arg = fromName(L, name);
    if (arg.type && !isClassTableOf(L, index, *arg.type)) {
        // A table can carry the right "__name" without being the class. Require tests only the
        // pointer, so it must be cleared for the problem to be reported.
        arg.type.reset();
        arg.problem = fmt::format("the table is not the class {0}", name);
    }
    return arg;
}

}  // namespace

const ComponentType& ComponentTypeArg::Require(int index) const {
    if (!type) throw LuaArgumentError(index, problem);
    return *type;
}

ComponentTypeArg ComponentTypeArg::Resolve(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return fromName(L, std::string(text, length));
    }
    return fromClassTable(L, index);
}
