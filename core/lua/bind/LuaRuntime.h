#pragma once
#include <lua.hpp>

// The binding layer's shared pieces inside one interpreter: the object cache, the metamethods
// every object metatable shares (so that __eq applies across classes), and the metatables of
// bound functions and of delegates.
class LuaRuntime {
public:
    // Once per interpreter, in a protected call.
    static bool Open(lua_State* L);

    enum class Shared { Collect, Equal, ToString, FunctionSetMeta, DelegateMeta, Report };
    // Stack: () -> (value).
    static void Push(lua_State* L, Shared which);
    // Stack: () -> (cache): weak-valued, keyed by instance id (engine objects) or address.
    static void PushObjectCache(lua_State* L);
    // Whether the value at `index` is a delegate table made by a delegate type.
    static bool IsDelegate(lua_State* L, int index);
};
