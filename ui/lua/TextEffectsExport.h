#pragma once
#include <lua.hpp>

// The text mesh effects the scripts change: GradientText and ModifyUV1.
class TextEffectsExport {
public:
    static constexpr const char* kName = "text effects";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
