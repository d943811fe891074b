/*
 * Applies changes of volume, pitch and the music switch to sources that already exist. The volume
 * heard is the product of the record's own volume, the system volume and the player's setting.
 * SetSystemVolume stores the new system values at once and keeps the differences in _fadeStep and
 * _fadeSfxStep, from which the update steps work out the values in between for one second.
 */
#include <cmath>

#include "audio/AudioManager.h"
#include "audio/SoundSettings.h"
#include "engine/scene/Time.h"

void AudioManager::SetBGMVolume(float volume) {
    ClipInfo& current = CurrentChannel();
    engine::AudioSource* source = current.Au.get();
    // With no track on the channel the volume is dropped; PlayBGM brings its own for the next one.
    if (source == nullptr || !source->clip()) return;
    current.Volume = volume;
    source->setVolume(EffectiveMusicVolume(current));
}

// Starts no gradual change; sounds started later use the new value.
void AudioManager::SetSoundVolume(float volume) { _systemSfxVolume = volume; }

void AudioManager::SetSystemVolume(float music, float sfx) {
    if (music != _systemMusicVolume) {
        // The difference must be taken before the new value replaces the old: from 1 to 0.4 it is
        // -0.6. An equal value skips all this and leaves the running music state alone.
        _fadeStep = music - _systemMusicVolume;
        _systemMusicVolume = music;
        EnterState(BGMChangeState::FADE_CHANGE_BY_BATTLE);
    }
    if (sfx != _systemSfxVolume) {
        _fadeSfxTime = 0;
        _fadeSfxStep = sfx - _systemSfxVolume;
        _systemSfxVolume = sfx;
    }
}

// Playing sound effects follow a system volume change over a second. This runs in every
// update, whatever the music does, so a change of the sound-effect volume alone is heard too.
void AudioManager::StepSfxVolumeChange(float dt) {
    if (std::fabs(_fadeSfxStep) <= 0.0001f) return;
    const bool done = _fadeSfxTime >= kSystemVolumeSeconds;
    // Going from 1 to 0.4, this gives 1 at the start, 0.7 after half a second and 0.4 at the end.
    const float system = _systemSfxVolume - (1 - _fadeSfxTime / kSystemVolumeSeconds) * _fadeSfxStep;
    for (const auto& slot : _sfxSources) {
        engine::AudioSource* source = slot->Au.get();
        if (source == nullptr || !source->clip() || !(source->isPlaying() || slot->IsPause)) continue;
        // The last pass sets the exact target, and also covers slots with IgnoreSysVolume, which
        // the passes before it leave alone.
        if (done) {
            source->setVolume(EffectiveSfxVolume(*slot));
        } else if (!slot->IgnoreSysVolume) {
            source->setVolume(slot->Volume * system * SoundSettings::SoundVolume());
        }
    }
    if (done) {
        _fadeSfxTime = 0;
        _fadeSfxStep = 0;
    } else {
        _fadeSfxTime += dt;
    }
}

void AudioManager::UpdateAudioPitch() {
    const float scale = engine::Time::timeScale();
    if (scale == _timeScale) return;
    _timeScale = scale;
    SetInUsePitch(scale);
}

void AudioManager::setBattleAudioSpeed(float speed) {
    if (std::fabs(speed - _battleSpeed) <= 0.001f) return;
    _battleSpeed = speed;
    SetInUsePitch(_battleSpeed * engine::Time::timeScale());
}

void AudioManager::SetInUsePitch(float factor) {
    for (int i = 0; i < slotCount(); ++i) {
        engine::AudioSource* source = _sfxSources[i]->Au.get();
        // Works from the record's Pitch, not the source's current one, so factors do not pile up:
        // Pitch 1.2 gives 2.4 at factor 2 and 1.2 again at factor 1.
        if (_sfxIndexes[i] == 1 && source != nullptr) source->setPitch(_sfxSources[i]->Pitch * factor);
    }
}

void AudioManager::EnableBaseListener(bool enable) {
    if (engine::AudioListener* listener = _baseListener.get()) listener->setEnabled(enable);
}

bool AudioManager::MusicOn() const { return SoundSettings::MusicOn(); }

void AudioManager::StoreMusicOn(bool on) {
    SoundSettings::SetMusicOn(on);
    // Switching music on only stores the choice; no track is started here.
    if (SoundSettings::MusicOn()) return;
    // The channels keep their tracks' paths (and references) for when music comes back.
    for (const auto& channel : _bgmSources) {
        if (engine::AudioSource* source = channel->Au.get()) source->setClip(nullptr);
    }
}

bool AudioManager::SoundOn() const { return SoundSettings::SoundOn(); }
void AudioManager::StoreSoundOn(bool on) { SoundSettings::SetSoundOn(on); }
float AudioManager::MusicVolume() const { return SoundSettings::MusicVolume(); }

void AudioManager::StoreMusicVolume(float volume) {
    SoundSettings::SetMusicVolume(volume);
    for (const auto& channel : _bgmSources) {
        // A fade under way sets its channel's volume again in the next update, from the new
        // setting.
        if (engine::AudioSource* source = channel->Au.get()) source->setVolume(EffectiveMusicVolume(*channel));
    }
}

float AudioManager::SoundVolume() const { return SoundSettings::SoundVolume(); }
// Playing sound effects are not touched here, unlike the music; the next start reads the new
// setting.
void AudioManager::StoreSoundVolume(float volume) { SoundSettings::SetSoundVolume(volume); }
