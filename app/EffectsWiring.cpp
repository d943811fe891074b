#include "app/SubsystemWiring.h"

#include "effects/EffectTemplates.h"
#include "effects/lua/EffectsExports.h"

// Effects have no start-up work of their own: the exports, and the components effect and model
// templates carry.
void WireEffects(StartupHooks&) {
    EffectsExports::Register();
    RegisterEffectTemplates();
}
