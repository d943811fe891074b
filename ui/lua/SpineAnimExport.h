#pragma once
#include <lua.hpp>

// The skeleton player and the parts of the skeleton runtime it hands to the scripts.
class SpineAnimExport {
public:
    static constexpr const char* kName = "skeleton animation player";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
