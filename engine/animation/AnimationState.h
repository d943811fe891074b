#pragma once
#include <memory>
#include <string>

#include "engine/animation/WrapMode.h"
#include "engine/bundle/RenderAssets.h"

namespace engine {

// One clip of a legacy animation component as it plays: its time, speed, blend weight and
// whether it is playing. The component owns its states; a state outlives a clip removed from
// it only in the hands of whoever still holds it.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip, WrapMode mode)
        : wrapMode(mode), name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length() : 0; }

    // Seconds into the clip.
    float time = 0;
    float speed = 1;
    float weight = 0;
    // Playing: the component advances it every frame.
    bool enabled = false;
    // Resolved when the state is made: the clip's mode, else the component's, else Once.
    WrapMode wrapMode;

    // Time over length; 0 for a clip of no length.
    float normalizedTime() const;
    void setNormalizedTime(float value) { time = value * length(); }
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Moves the time on by dt x speed and applies the wrap mode; a clip that plays once stops at
    // its end (and is rewound). False once it is no longer playing.
    bool Advance(float dt);
    // Moves the weight to target over `seconds` (at once for 0); a state faded out to nothing
    // stops.
    void FadeTo(float target, float seconds);
    void Stop();

private:
    friend class Animation;
    void StepFade(float dt);

    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float fadeTarget_ = 1;
    float fadeRate_ = 0;
};

}  // namespace engine
