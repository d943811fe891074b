#pragma once
#include <lua.hpp>

// The engine's keyed float curves as scripts build and read them: AnimationCurve and Keyframe.
class AnimationCurveExport {
public:
    static constexpr const char* kName = "AnimationCurve";
    static void Register(lua_State* L);
};
