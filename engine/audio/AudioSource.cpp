/*
 * Simulates playback as a small state machine over a playing flag, a paused flag, a remaining
 * delay and a position. Play sets all four, the per-frame advance uses up the delay before it
 * moves the position, and Stop clears them. Changing the clip or switching the source off goes
 * through Stop, so playback does not resume by itself afterwards.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"

namespace engine {

AudioSource::AudioSource() { LiveList<AudioSource>::Add(this); }

AudioSource::~AudioSource() { LiveList<AudioSource>::Remove(this); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves a running source undisturbed.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0;
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f); }

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(std::isfinite(blend) ? blend : 0.0f, 0.0f, 1.0f);
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delay) {
    if (!clip_ || !isActiveAndEnabled()) return;
    time_ = 0;
    delay_ = std::isfinite(delay) ? std::max(delay, 0.0f) : 0;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    delay_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Advance(float dt) {
    if (!isPlaying() || !clip_ || IsDestroyed()) return;
    if (delay_ > 0) {
        // The part of the frame left after the delay still plays: with 0.3 s of delay and a dt of
        // 0.5, the position moves by 0.2 s times the pitch.
        const float waited = std::min(delay_, dt);
        delay_ -= waited;
        dt -= waited;
        if (delay_ > 0) return;
    }
    time_ += dt * std::max(pitch_, 0.0f);
    const float length = clip_->length();
    if (time_ < length) return;
    if (loop_) {
        // Keeps the overshoot, so at length 2 a position of 4.5 becomes 0.5.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::AdvanceAll(float dt) {
    for (AudioSource* source : LiveList<AudioSource>::Items()) source->Advance(dt);
}

Component* AudioSource::CloneOnto(GameObject& target) const {
    // The play state is not copied: the clone starts stopped at position 0.
    auto* copy = target.AddComponent<AudioSource>();
    copy->setEnabled(enabled());
    copy->clip_ = clip_;
    copy->volume_ = volume_;
    copy->pitch_ = pitch_;
    copy->spatialBlend_ = spatialBlend_;
    copy->loop_ = loop_;
    return copy;
}

void AudioSource::HandleEnabledChanged(bool enabledNow) {
    if (!enabledNow) Stop();
}

void AudioSource::HandleActiveChanged(bool active) {
    if (!active) Stop();
}

}  // namespace engine
