#pragma once
#include <lua.hpp>

// The screen blur and colour composition components: RapidBlur, ColorComposition,
// RapidBlurEffect and PostUIColorComposition.
class ScreenBlurExport {
public:
    static constexpr const char* kName = "screen blur";
    static void Register(lua_State* L);
};
