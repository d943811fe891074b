#include "effects/EffectTemplates.h"

#include "engine/particles/ParticleComponents.h"

void RegisterEffectTemplates() {
    static const bool registered = [] {
        engine::RegisterParticleComponents();
        effecttemplates::RegisterPlayback();
        effecttemplates::RegisterModel();
        effecttemplates::RegisterComponents();
        return true;
    }();
    (void)registered;
}
