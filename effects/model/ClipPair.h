#pragma once
#include <string>

#include "effects/model/PlayState.h"
#include "engine/scene/Ref.h"

class AnimParticleController;

// One timed payload of a model's clip: it waits its delay (in model-speed seconds) after the
// clip starts, then plays. The clip pair counts the delays down; the kinds say what playing is.
class ClipPair {
public:
    ClipPair() = default;
    virtual ~ClipPair() = default;
    ClipPair(const ClipPair&) = delete;
    ClipPair& operator=(const ClipPair&) = delete;

    engine::Ref<AnimParticleController> Apc;
    std::string clip;
    std::string path;
    float delayDuration = 0;
    // 0 or less: the pair belongs to no artifact.
    int artifactID = 0;
    float delayTimer = 0;
    PlayState playState = PlayState::STOP;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void UpdateSpeed(float value, bool startPlay) = 0;
    virtual void SetParams(AnimParticleController* apc, const std::string& clipName);

protected:
    // The described fields (path, delay, artifact), as a copied model takes them.
    void CopyDescriptionTo(ClipPair& copy) const;
};
