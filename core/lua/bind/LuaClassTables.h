#pragma once
#include <string>

#include <lua.hpp>

#include "core/lua/bind/LuaClassInfo.h"
#include "core/lua/bind/LuaFunctionSet.h"

// The Lua side of an exported class, in one interpreter:
// - the class table, a global under the class's name (nested names hang under their owner:
//   "ResManager.LoadDelegate"), holding static functions and the instance methods, so both
//   `Class.Method(obj, ...)` and `obj:Method(...)` work; static properties go through its
//   metatable, and names it does not have are looked up in the base class's table;
// - the instance metatable, stored in the registry under the class's entry: methods, then
//   property getters, of the class and then of each base, looked up by a Lua function (the
//   interpreter runs it without entering C for a method).
// Registration failures throw std::runtime_error; the registration list reports them.
class LuaClassTables {
public:
    enum class Slot { Member, Getter, Setter, StaticGetter, StaticSetter };

    static void Declare(lua_State* L, LuaClassInfo& info, const std::string& name, bool engineObject);
    static void SetBase(lua_State* L, LuaClassInfo& info, const LuaClassInfo& base, void* (*toBase)(void*));
    // Adds an overload under `name` (a second one with the same name becomes an overload).
    static void Add(lua_State* L, const LuaClassInfo& info, Slot slot, const std::string& name, LuaOverload overload);

    // Stack: () -> (table): the table at a dotted global path, made when missing.
    static void PushPath(lua_State* L, const std::string& path);
    // Stack: () -> (class table) of an exported class.
    static void PushClassTable(lua_State* L, const LuaClassInfo& info);

    static int NewIndexInstance(lua_State* L);
    static int IndexStatic(lua_State* L);
    static int NewIndexStatic(lua_State* L);
};
