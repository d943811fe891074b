#pragma once
#include <lua.hpp>

// The scripts' WebManager table: SetUISpriteRGB, SetUISpriteRGBA, SetUITextureRGB and
// SetUITextureRGBA.
class WebManagerExport {
public:
    static constexpr const char* kName = "WebManager";
    static void Register(lua_State* L);
};
