#pragma once
#include <lua.hpp>

// The effect layer inside widget-kit panels (with its RenderType), the panels' list of layers
// as functions of the panel class, and the sprite renderer's panel guard.
class ParticleLayerExport {
public:
    static constexpr const char* kName = "effect layers in panels";
    static void Register(lua_State* L);
};
