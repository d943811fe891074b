/*
 * Passes a pair's play, stop, speed and quality calls to its effect, and does nothing while no
 * effect is loaded.
 */
#include "effects/model/ParticleDelayPair.h"

void ParticleDelayPair::Play() {
    if (particleConfig) particleConfig->Restart();
}

void ParticleDelayPair::Stop() {
    if (particleConfig) particleConfig->Stop();
}

void ParticleDelayPair::UpdateSpeed(float value, bool) {
    if (particleConfig) particleConfig->UpdateSpeed(value);
}

std::shared_ptr<ParticleDelayPair> ParticleDelayPair::CopyDescription() const {
    auto copy = std::make_shared<ParticleDelayPair>();
    CopyDescriptionTo(*copy);
    // The copy refers to the same effect instance until LoadParticles gives it one of its own.
    copy->particleConfig = particleConfig;
    copy->clipParticlePath = clipParticlePath;
    return copy;
}

void ParticleDelayPair::SetQuality(std::string_view quality) {
    if (particleConfig) particleConfig->SetQuality(quality);
}
