#pragma once
#include <lua.hpp>

// RectTransform as the scripts see it, with the setters of RectTransformExt.
class RectTransformExport {
public:
    static constexpr const char* kName = "RectTransform";
    static void Register(lua_State* L);
};
