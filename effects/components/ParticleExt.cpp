/*
 * Forwards both scaling calls unchanged to ParticleScaler, leaving its further options at their
 * defaults.
 */
#include "effects/components/ParticleExt.h"

#include "effects/components/ParticleScaler.h"

void ParticleExt::Scale(engine::ParticleSystem& particles, float scale, bool includeChildren) {
    ParticleScaler::Scale(particles, scale, includeChildren);
}

void ParticleExt::ScaleByTransform(engine::ParticleSystem& particles, float scale, bool includeChildren) {
    ParticleScaler::ScaleByTransform(particles, scale, includeChildren);
}
