/*
 * Plays one sound of a clip through the audio manager and keeps the slot and play number needed to
 * pause, resume or stop it. Play takes effect once, and Stop clears hasPlayed so that it can run
 * again.
 */
#include "effects/model/AudioPair.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "effects/model/AnimParticleController.h"

float AudioPair::ControllerSpeed() const { return Apc ? Apc->m_speed : 1; }

void AudioPair::Play() {
    if (path.empty() || hasPlayed) return;
    AudioManager& manager = *AudioManager::Instance();
    std::shared_ptr<ClipInfo> info = manager.GetEmptyAudioInfo();
    // Returning before hasPlayed is set lets a later Play try again when no slot was available.
    if (!info) return;
    effectsound::Fill(*info, {path, loop, volume, delaySecond, priority, type}, ControllerSpeed(),
                      Apc ? Apc->transform() : nullptr);
    clipInfo = info;
    refTimes = manager.PlaySFX(info);
    hasPlayed = true;
    lastSpeed = ControllerSpeed();
}

void AudioPair::Stop() {
    if (clipInfo && hasPlayed) AudioManager::Instance()->StopSFX(clipInfo, refTimes, true);
    hasPlayed = false;
    clipInfo = nullptr;
}

std::shared_ptr<AudioPair> AudioPair::CopyDescription() const {
    auto copy = std::make_shared<AudioPair>();
    CopyDescriptionTo(*copy);
    copy->priority = priority;
    copy->volume = volume;
    copy->loop = loop;
    copy->delaySecond = delaySecond;
    copy->type = type;
    return copy;
}

void AudioPair::UpdateSpeed(float value, bool startPlay) {
    if (startPlay) Play();
    // Compared after Play, which may just have set lastSpeed. From 1 to 0 the sound pauses, from 0
    // to 0.5 it resumes, and from 1 to 0.5 only lastSpeed changes.
    if (!clipInfo || std::abs(value - lastSpeed) <= kSpeedEpsilon) return;
    switch (effectsound::StepFor(lastSpeed, value)) {
        case effectsound::SpeedStep::Pause: AudioManager::Instance()->PauseSFX(clipInfo, refTimes); break;
        case effectsound::SpeedStep::Resume: AudioManager::Instance()->PlaySFX(clipInfo, refTimes); break;
        case effectsound::SpeedStep::None: break;
    }
    lastSpeed = value;
}
