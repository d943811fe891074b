#include "effects/model/AudioPair.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "effects/model/AnimParticleController.h"
#include "effects/playback/ParticleController.h"

float AudioPair::ControllerSpeed() const { return Apc ? Apc->m_speed : 1; }

void AudioPair::Play() {
    if (path.empty() || hasPlayed) return;
    AudioManager& manager = *AudioManager::Instance();
    std::shared_ptr<ClipInfo> info = manager.GetEmptyAudioInfo();
    if (!info) return;
    info->Loop = loop;
    info->Path = path;
    info->Volume = volume;
    info->DelaySecond = delaySecond;
    info->Priority = priority;
    info->Type = type;
    info->Pitch = ControllerSpeed();
    if ((type == ParticleController::kBattleKeep || type == ParticleController::kBattle) && Apc)
        info->PlayObj = Apc->transform();
    if (type == ParticleController::kUiKeep || type == ParticleController::kBattleKeep) info->Pitch = 1;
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
    if (!clipInfo || std::abs(value - lastSpeed) <= kSpeedEpsilon) return;
    const float now = std::abs(value);
    const float before = std::abs(lastSpeed);
    if (now < kSpeedEpsilon && before > kSpeedEpsilon) {
        AudioManager::Instance()->PauseSFX(clipInfo, refTimes);
    } else if (now > kSpeedEpsilon && before < kSpeedEpsilon) {
        AudioManager::Instance()->PlaySFX(clipInfo, refTimes);
    }
    lastSpeed = value;
}
