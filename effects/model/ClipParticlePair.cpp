/*
 * Runs the delays of one clip's effects and sounds and fires each pair when its time is up.
 * WaitToPlay arms the pairs, Update counts them down through Count, and Stop silences them and
 * restores their delays. Looping and length are looked up from the controller's animation on each
 * update, so SetParams has to supply the controller before loops are recognised.
 */
#include "effects/model/ClipParticlePair.h"

#include "effects/model/AnimParticleController.h"

namespace {

// Effects first, then sounds; empty slots are skipped.
template <class Fn>
void eachPair(const ClipParticlePair& cpp, Fn fn) {
    for (const auto& pair : cpp.particles) {
        if (pair) fn(*pair);
    }
    for (const auto& pair : cpp.audios) {
        if (pair) fn(*pair);
    }
}

}  // namespace

std::shared_ptr<ClipParticlePair> ClipParticlePair::CopyDescription() const {
    auto copy = std::make_shared<ClipParticlePair>(clip);
    for (const auto& pair : particles) copy->particles.push_back(pair ? pair->CopyDescription() : nullptr);
    for (const auto& pair : audios) copy->audios.push_back(pair ? pair->CopyDescription() : nullptr);
    copy->audioClip = audioClip;
    copy->delayAudioTimer = delayAudioTimer;
    copy->hasAudio = hasAudio;
    return copy;
}

void ClipParticlePair::SetAudios(const std::vector<std::shared_ptr<ClipInfo>>& clipInfos) {
    if (hasAudio) return;
    // Set even for an empty list, so later calls add nothing; CopyDescription carries the flag
    // along with the sounds.
    hasAudio = true;
    for (const auto& info : clipInfos) {
        if (!info) continue;
        auto pair = std::make_shared<AudioPair>();
        pair->path = info->Path;
        // This delay travels with the sound request. The pair's own delayDuration stays 0, so once
        // armed it fires on the first update with a positive dt.
        pair->delaySecond = info->DelaySecond;
        pair->loop = info->Loop;
        pair->priority = info->Priority;
        pair->type = info->Type;
        pair->volume = info->Volume;
        audios.push_back(std::move(pair));
    }
}

void ClipParticlePair::UpdateSpeed(float value, bool startPlay) {
    eachPair(*this, [&](ClipPair& pair) { pair.UpdateSpeed(value, startPlay); });
}

void ClipParticlePair::Count(ClipPair& pair, float dt, bool looping, float length) {
    // A clip that does not loop needs WAITING, which firing replaces with PLAYING, so the pair
    // stays quiet until armed again. With delay 0.5, length 2 and dt 0.25, a looping pair fires on
    // the second update and then every eighth.
    if (pair.playState != PlayState::WAITING && !looping) return;
    pair.delayTimer -= dt;
    if (pair.delayTimer > 0) return;
    pair.playState = PlayState::PLAYING;
    pair.delayTimer = looping ? length : pair.delayDuration;
    pair.Play();
}

void ClipParticlePair::Update(float dt) {
    // Written as a negation so that a NaN step is turned away as well.
    if (!(dt > 0)) return;
    const AnimParticleController* apc = m_apc.get();
    const engine::AnimationState* state = apc && apc->anime ? apc->anime->GetState(clip) : nullptr;
    const bool looping = state != nullptr && state->isLooping();
    const float length = state != nullptr ? state->length() : 0;
    eachPair(*this, [&](ClipPair& pair) { Count(pair, dt, looping, length); });
}

void ClipParticlePair::Stop() {
    eachPair(*this, [](ClipPair& pair) {
        pair.delayTimer = pair.delayDuration;
        pair.playState = PlayState::STOP;
        pair.Stop();
    });
}

void ClipParticlePair::SetParams(AnimParticleController* apc) {
    m_apc = apc;
    // Effect pairs are left out because they play through their own particleConfig and do not use
    // the controller.
    for (const auto& pair : audios) {
        if (pair) pair->SetParams(apc, clip);
    }
}

void ClipParticlePair::SetParamsPairs(std::vector<std::shared_ptr<ParticleDelayPair>> pairs,
                                      AnimParticleController* apc) {
    particles = std::move(pairs);
    SetParams(apc);
}

void ClipParticlePair::WaitToPlay() {
    const AnimParticleController* apc = m_apc.get();
    // Without a controller sounds are armed too; in an audio mode other than Normal they keep
    // their present timer and state.
    const bool sounds = apc == nullptr || apc->m_audioMode == AnimParticleController::AudioModeEnum::Normal;
    const auto wait = [](ClipPair& pair) {
        pair.delayTimer = pair.delayDuration;
        pair.playState = PlayState::WAITING;
    };
    for (const auto& pair : particles) {
        if (pair) wait(*pair);
    }
    if (!sounds) return;
    for (const auto& pair : audios) {
        if (pair) wait(*pair);
    }
}
