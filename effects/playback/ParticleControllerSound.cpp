/*
 * Plays the effect's sound through the audio manager and keeps hold of it. audioInfo and refTimes
 * together identify the playing sound for pausing, resuming and stopping, and a null audioInfo
 * turns those calls into no-ops.
 */
#include "audio/AudioManager.h"
#include "effects/playback/EffectSound.h"
#include "effects/playback/ParticleController.h"

// A sound this controller started is stopped before the next one starts, so its handle is never
// lost and a looping sound can always be stopped.
void ParticleController::PlaySound() {
    if (audioPath.empty()) return;
    if (soundStarted_) StopSound();
    AudioManager& manager = *AudioManager::Instance();
    audioInfo = manager.GetEmptyAudioInfo();
    // If the manager gives no description the effect stays silent, and soundStarted_ remains
    // false.
    if (!audioInfo) return;
    effectsound::Fill(*audioInfo, {audioPath, loop, volume, delaySecond, priority, type}, mSpeed, transform());
    refTimes = manager.PlaySFX(audioInfo);
    soundStarted_ = true;
}

void ParticleController::PauseSound() {
    if (audioInfo) AudioManager::Instance()->PauseSFX(audioInfo, refTimes);
}

void ParticleController::ResumeSound() {
    if (audioInfo) AudioManager::Instance()->PlaySFX(audioInfo, refTimes);
}

void ParticleController::StopSound() {
    if (!audioInfo) return;
    AudioManager::Instance()->StopSFX(audioInfo, refTimes, true);
    // Dropping the description also keeps a later Play from resuming a stopped sound.
    audioInfo = nullptr;
    soundStarted_ = false;
}

void ParticleController::SetSoundSpeed(float oldSpeed, float newSpeed) {
    switch (effectsound::StepFor(oldSpeed, newSpeed)) {
        case effectsound::SpeedStep::Pause: PauseSound(); break;
        case effectsound::SpeedStep::Resume: ResumeSound(); break;
        case effectsound::SpeedStep::None: break;
    }
}

// Copies the values, because PlaySound builds its own description from these fields. StopSound
// does not clear hasAudio, so the first description stays in force afterwards.
void ParticleController::SetAudioInfo(const std::shared_ptr<ClipInfo>& info) {
    if (hasAudio || !info) return;
    audioPath = info->Path;
    delaySecond = info->DelaySecond;
    loop = info->Loop;
    priority = info->Priority;
    type = info->Type;
    volume = info->Volume;
    audioInfo = info;
    hasAudio = true;
}
