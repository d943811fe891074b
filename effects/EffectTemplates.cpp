/*
 * Registers the particle and effect components once per process: the list runs as the initializer
 * of a function-local static, so later calls do nothing and a concurrent first call waits for it
 * to finish.
 */
#include "effects/EffectTemplates.h"

#include "effects/render/EffectComponentFields.h"
#include "engine/particles/ParticleComponents.h"

void RegisterEffectTemplates() {
    static const bool registered = [] {
        engine::RegisterParticleComponents();
        RegisterEffectComponents();
        effecttemplates::RegisterPlayback();
        effecttemplates::RegisterModel();
        effecttemplates::RegisterComponents();
        effecttemplates::RegisterHero();
        effecttemplates::RegisterUISort();
        effecttemplates::RegisterBenchmarks();
        effecttemplates::RegisterButtons();
        return true;
    }();
    (void)registered;
}
