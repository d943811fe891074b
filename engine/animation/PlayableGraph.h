#pragma once
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;

enum class DirectorUpdateMode { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

// The engine's playable graph as state only: a graph that plays in some time, clip playables
// made in it, and animation outputs that drive an animator from one of them. Handles are values
// that share the graph; once it is destroyed every handle reads as invalid.
class PlayableGraph {
public:
    static PlayableGraph Create(std::string name = {});
    bool IsValid() const { return state_ && !state_->destroyed; }
    void SetTimeUpdateMode(DirectorUpdateMode mode);
    DirectorUpdateMode GetTimeUpdateMode() const;
    void Play();
    bool IsPlaying() const { return IsValid() && state_->playing; }
    void Destroy();
    // Playables made in the graph so far.
    int playableCount() const { return state_ ? state_->playables : 0; }
    const std::string& name() const;

private:
    friend class AnimationClipPlayable;
    struct State {
        std::string name;
        DirectorUpdateMode mode = DirectorUpdateMode::GameTime;
        bool playing = false;
        bool destroyed = false;
        int playables = 0;
    };
    std::shared_ptr<State> state_;
};

// One clip as a playable of a graph.
class AnimationClipPlayable {
public:
    static AnimationClipPlayable Create(PlayableGraph& graph, std::shared_ptr<AnimationClip> clip);
    bool IsValid() const { return graph_.IsValid(); }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }

private:
    PlayableGraph graph_;
    std::shared_ptr<AnimationClip> clip_;
};

// An output of a graph that drives an animator from its source playable.
class AnimationPlayableOutput {
public:
    static AnimationPlayableOutput Create(PlayableGraph& graph, std::string name, Animator* target);
    bool IsValid() const { return graph_.IsValid(); }
    void SetSourcePlayable(const AnimationClipPlayable& source) { source_ = source; }
    const AnimationClipPlayable& GetSourcePlayable() const { return source_; }
    const std::string& name() const { return name_; }
    Animator* target() const { return target_.get(); }

private:
    PlayableGraph graph_;
    std::string name_;
    Ref<Animator> target_;
    AnimationClipPlayable source_;
};

}  // namespace engine
