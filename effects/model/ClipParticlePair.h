#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/ClipInfo.h"
#include "effects/model/AudioPair.h"
#include "effects/model/ParticleDelayPair.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"

class AnimParticleController;

// The effects and sounds of one clip, each after its own delay. While the clip loops every pair
// fires after its delay and then once per clip length; on other clips each pair fires once per
// WaitToPlay.
class ClipParticlePair {
public:
    explicit ClipParticlePair(std::string name = {}) : clip(std::move(name)) {}

    std::string clip;
    std::vector<std::shared_ptr<ParticleDelayPair>> particles;
    std::vector<std::shared_ptr<AudioPair>> audios;
    // Kept for the scripts.
    std::shared_ptr<engine::AudioClip> audioClip;
    float delayAudioTimer = 0;
    engine::Ref<AnimParticleController> m_apc;
    bool hasAudio = false;

    // Builds one sound pair per description, once per clip pair.
    void SetAudios(const std::vector<std::shared_ptr<ClipInfo>>& clipInfos);
    void UpdateSpeed(float value, bool startPlay);
    // dt in model-speed seconds; nothing counts for dt 0 or less.
    void Update(float dt);
    void Stop();
    // Remembers the controller and hands it, with the clip's name, to the sound pairs.
    void SetParams(AnimParticleController* apc);
    // Takes pairs as the effect pairs, then SetParams.
    void SetParamsPairs(std::vector<std::shared_ptr<ParticleDelayPair>> pairs, AnimParticleController* apc);
    void WaitToPlay();

    // A fresh clip pair with copies of the same pairs, for a copied model; the scripts' audio
    // clip and timer come along.
    std::shared_ptr<ClipParticlePair> CopyDescription() const;

private:
    void Count(ClipPair& pair, float dt, bool looping, float length);
};
