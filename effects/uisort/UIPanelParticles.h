#pragma once
#include <vector>

class ParticleLayer;

// The widget kit's panels keep the effect layers in render-queue mode in one list and let each
// of them follow its target once per frame, at the end of the kit's panel step.
struct UIPanelParticles {
    // Listed once: adding a listed layer changes nothing.
    static void AddUIParticle(ParticleLayer* layer);
    static void RemoveUIParticle(ParticleLayer* layer);
    // UpdateUISort on every listed layer in list order, while the game runs.
    static void UpdateUIParticles();
    static const std::vector<ParticleLayer*>& uiParticles();
};
