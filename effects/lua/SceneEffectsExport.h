#pragma once
#include <lua.hpp>

// The scene effect components as scripts see them: the outline, planar reflection, projector
// shadow, height fog, the vignette panel, the bloom angle and the two copy effects.
class SceneEffectsExport {
public:
    static constexpr const char* kName = "scene effects";
    static void Register(lua_State* L);
};
