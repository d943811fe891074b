#include <algorithm>

#include "audio/AudioClipLoading.h"
#include "audio/AudioManager.h"
#include "audio/SoundSettings.h"

// A music channel's Path is set exactly while the channel holds a reference on its track.
void AudioManager::PlayBGM(const std::string& path, bool loop, bool force, float volume0) {
    if (path.empty()) {
        StopMusic();
        return;
    }
    ClipInfo& current = CurrentChannel();
    engine::AudioSource* source = current.Au.get();
    const bool holdsClip = source != nullptr && source->clip();
    if (!SoundSettings::MusicOn() && !force) {
        if (holdsClip) StopAndRelease(current);
        return;
    }
    if (path == current.Path && holdsClip) {
        if (source->isPlaying()) return;
        source->setLoop(loop);
        source->Play();
        source->setVolume(EffectiveMusicVolume(current));
        return;
    }
    std::shared_ptr<engine::AudioClip> clip = audioclips::Load(path);
    if (!clip) return;
    if (_bgmChangeState == BGMChangeState::NONE) _bgmIndex = 1 - _bgmIndex;
    ClipInfo& channel = CurrentChannel();
    // A track cut off here, while the other channel fades, gives its reference back.
    if (!channel.Path.empty()) StopAndRelease(channel);
    channel.Clip = std::move(clip);
    channel.Loop = loop;
    channel.Volume = volume0;
    channel.PanLevel = 0;
    channel.Path = path;
    StartSource(channel, EffectiveMusicVolume(channel));
    engine::AudioSource* otherSource = OtherChannel().Au.get();
    if (otherSource == nullptr || !otherSource->clip() || !otherSource->isPlaying()) return;
    channel.Au->Play();
    // The track already fading goes on fading on its own clock.
    if (OtherChannel().Path.empty()) {
        EnterState(BGMChangeState::NONE);
    } else if (_bgmChangeState != BGMChangeState::FADE_OUT) {
        EnterState(BGMChangeState::FADE_OUT);
    }
}

// The playing track becomes the one that fades out; its fade starts from the beginning. With
// nothing playing, whatever the other channel holds goes on fading.
void AudioManager::StopMusic() {
    engine::AudioSource* source = CurrentChannel().Au.get();
    if (source != nullptr && source->clip()) {
        _bgmIndex = 1 - _bgmIndex;
        StopAndRelease(CurrentChannel());
        EnterState(BGMChangeState::FADE_OUT);
        return;
    }
    StopAndRelease(CurrentChannel());
    if (_bgmChangeState != BGMChangeState::FADE_OUT) EnterState(BGMChangeState::FADE_OUT);
}

float AudioManager::EffectiveMusicVolume(const ClipInfo& channel) const {
    return channel.Volume * _systemMusicVolume * SoundSettings::MusicVolume();
}

void AudioManager::EnterState(BGMChangeState state) {
    _bgmChangeState = state;
    _fadeTime = 0;
}

void AudioManager::StepMusic(float dt) {
    switch (_bgmChangeState) {
        case BGMChangeState::FADE_OUT: StepFadeOut(dt); break;
        case BGMChangeState::EMPTY_BY_SOUND: StepEmptyBySound(dt); break;
        case BGMChangeState::FADE_IN_BY_SOUND: StepFadeInBySound(dt); break;
        case BGMChangeState::FADE_CHANGE_BY_BATTLE: StepFadeChangeByBattle(dt); break;
        case BGMChangeState::NONE: break;
    }
    StepSfxVolumeChange(dt);
}

void AudioManager::StepFadeOut(float dt) {
    ClipInfo& fading = OtherChannel();
    if (engine::AudioSource* source = fading.Au.get())
        source->setVolume(EffectiveMusicVolume(fading) * std::max(0.0f, 1 - _fadeTime / kMusicFadeSeconds));
    _fadeTime += dt;
    if (_fadeTime < kMusicFadeSeconds) return;
    EnterState(BGMChangeState::NONE);
    StopAndRelease(fading);
}

// Silent while any sound effect sounds; back once none has for a moment.
void AudioManager::StepEmptyBySound(float dt) {
    ClipInfo& current = CurrentChannel();
    engine::AudioSource* source = current.Au.get();
    if (source != nullptr) source->setVolume(0);
    _fadeTime = _playSFXCount > 0 ? 0 : _fadeTime + dt;
    if (_fadeTime < kQuietAfterSoundSeconds || _playSFXCount > 0) return;
    EnterState(BGMChangeState::FADE_IN_BY_SOUND);
    if (source != nullptr && !source->isPlaying() && SoundSettings::MusicOn()) source->Play();
}

void AudioManager::StepFadeInBySound(float dt) {
    ClipInfo& current = CurrentChannel();
    engine::AudioSource* source = current.Au.get();
    if (source != nullptr) source->setVolume(EffectiveMusicVolume(current) * std::min(1.0f, _fadeTime / kMusicReturnSeconds));
    _fadeTime += dt;
    if (_fadeTime < kMusicReturnSeconds) return;
    EnterState(BGMChangeState::NONE);
    if (source != nullptr) source->setVolume(EffectiveMusicVolume(current));
}

// From the old system music volume to the new one: _fadeStep is the change.
void AudioManager::StepFadeChangeByBattle(float dt) {
    ClipInfo& current = CurrentChannel();
    engine::AudioSource* source = current.Au.get();
    const float system = _systemMusicVolume - _fadeStep * (1 - _fadeTime / kSystemVolumeSeconds);
    if (source != nullptr) source->setVolume(current.Volume * SoundSettings::MusicVolume() * system);
    _fadeTime += dt;
    if (_fadeTime < kSystemVolumeSeconds) return;
    EnterState(BGMChangeState::NONE);
    if (source != nullptr) source->setVolume(EffectiveMusicVolume(current));
}
