#pragma once
#include "engine/particles/ParticleSystem.h"

// The scaler with its default options, as a particle system's own operations.
struct ParticleExt {
    static void Scale(engine::ParticleSystem& particles, float scale, bool includeChildren);
    static void ScaleByTransform(engine::ParticleSystem& particles, float scale, bool includeChildren);
};

// Switches of a particle system the scripts reach as its methods.
struct ParticleSystemExt {
    static void Loop(engine::ParticleSystem& ps, bool loop) { ps.main.loop = loop; }
    static void SetParticleCustomData(engine::ParticleSystem& ps, bool flag) { ps.customData.enabled = flag; }
};
