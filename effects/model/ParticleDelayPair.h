#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "effects/model/ClipPair.h"
#include "effects/playback/ParticleController.h"

// An effect of a clip: the node of that name under the model's clone node, loaded as an instance
// by LoadParticles and driven through its controller.
class ParticleDelayPair : public ClipPair {
public:
    engine::Ref<ParticleController> particleConfig;
    std::string clipParticlePath;

    // Restarts the effect.
    void Play() override;
    void Stop() override;
    // The speed goes to the effect; startPlay does not apply to effects.
    void UpdateSpeed(float value, bool startPlay) override;
    void SetQuality(std::string_view quality);

    // A fresh pair with the same description and effect, for a copied model.
    std::shared_ptr<ParticleDelayPair> CopyDescription() const;
};
