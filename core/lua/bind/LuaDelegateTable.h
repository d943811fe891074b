#pragma once
#include <lua.hpp>

// A delegate made in Lua by calling a delegate type: `ResManager.LoadDelegate(func, self)`. It is
// a table {func, self} that calls func(self, ...) when self is given, func(...) otherwise.
class LuaDelegateTable {
public:
    // Stack: () -> (delegate) from the values at the two indices (self may be nil or none).
    static void Push(lua_State* L, int function, int self);
    // Stack: () -> (func, self) of the delegate at `index`.
    static void PushParts(lua_State* L, int index);

    // Stack: () -> (function): the __call of delegates, written in Lua so that a failure inside
    // the delegate's function reaches the calling script without passing a C++ frame.
    static bool PushCaller(lua_State* L);
    // __call of a delegate type: (type, func [, self]) -> delegate, or nil (reported) without a function.
    static int Construct(lua_State* L);
};
