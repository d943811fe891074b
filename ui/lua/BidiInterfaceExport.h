#pragma once
#include <lua.hpp>

// The right-to-left display functions of the scripts and the older line fixer (ArabicFixer).
class BidiInterfaceExport {
public:
    static constexpr const char* kName = "BidiInterface";
    static void Register(lua_State* L);
};
