#pragma once
#include <lua.hpp>

// The small widgets: UITextureWithUv2, UITweenAlpha, ImageFlip, ResizeToFullScreen and
// DrawTriangle.
class SmallWidgetsExport {
public:
    static constexpr const char* kName = "small widgets";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
