#pragma once
#include <lua.hpp>

// The timed pairs of a model's clips: ClipPair, ParticleDelayPair, AudioPair, ClipParticlePair,
// and the PlayState enum.
class ClipPairsExport {
public:
    static constexpr const char* kName = "ClipPair";
    static void Register(lua_State* L);
};
