#pragma once
#include <lua.hpp>

// KeyboardWrapper as the scripts see it: the native model, opening it, its state and edits.
class KeyboardWrapperExport {
public:
    static constexpr const char* kName = "KeyboardWrapper";
    static void Register(lua_State* L);
};
