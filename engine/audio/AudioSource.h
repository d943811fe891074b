#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays one clip at a time, simulated: the play position advances with the frame's real time
// scaled by pitch and ends at the clip's length unless the source loops. No sound is made; the
// state is what tests and the framework observe.
//
// A source counts as playing from Play (or PlayDelayed, delay included) until it is stopped,
// paused, its clip ends or changes, or it is switched off.
class AudioSource : public Behaviour {
    ENGINE_COMPONENT_TYPE(AudioSource)
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip (or none) stops the source and rewinds it.
    void setClip(std::shared_ptr<AudioClip> clip);

    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // Clamped to the clip's length; 0 without a clip.
    void setTime(float seconds);

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    // 0 flat, 1 fully positioned.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);  // clamped to 0..1

    // From the start of the clip; nothing without a clip or while switched off.
    void Play();
    void PlayDelayed(float delay);
    void Stop();
    // A paused source keeps its position; UnPause goes on from there.
    void Pause();
    void UnPause();

    // Moves the position on by dt seconds of real time.
    void Advance(float dt);
    // Every live source; the world calls it once per frame.
    static void AdvanceAll(float dt);

    Component* CloneOnto(GameObject& target) const override;

protected:
    void HandleEnabledChanged(bool enabledNow) override;
    void HandleActiveChanged(bool active) override;

private:
    std::shared_ptr<AudioClip> clip_;
    float time_ = 0;
    float delay_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
