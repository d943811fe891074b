#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The legacy clip player: clips held by name, each with its playing state. The world advances
// the states of every active, enabled component once a frame after the frame's routines and
// before LateUpdate; nothing is sampled onto the object.
//
// Play starts one state and stops the others; CrossFade fades the others out over the given
// time instead. A state that plays once stops (rewound) at its end.
class Animation : public Behaviour {
    ENGINE_COMPONENT_TYPE(Animation)
public:
    Animation();
    ~Animation() override;

    // The default clip, played by Play() and on activation when playAutomatically is set.
    // Setting it also holds it under its own name.
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AnimationClip> clip);
    bool playAutomatically = true;
    // Applies to clips added later whose own mode is Default.
    WrapMode wrapMode = WrapMode::Default;

    // A clip under a name already held replaces it (with a fresh state); a null clip is ignored.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(std::string_view name);
    // Null when no clip has that name.
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    AnimationState* GetState(std::string_view name) const;
    std::shared_ptr<AnimationState> FindState(std::string_view name) const;
    // In the order added.
    const std::vector<std::shared_ptr<AnimationState>>& states() const { return states_; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    // False when there is no such clip (nothing changes then).
    bool Play();
    bool Play(std::string_view name);
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Stops and rewinds every state, or the named one.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    void Advance(float dt);
    // Every live component; the world calls it once per frame with the scaled frame time.
    static void AdvanceAll(float dt);

    Component* CloneOnto(GameObject& target) const override;

protected:
    void HandleActiveChanged(bool active) override;
    void HandleEnabledChanged(bool enabledNow) override;

private:
    WrapMode ResolveWrap(const AnimationClip& clip) const;
    void PlayOnActivation();

    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::shared_ptr<AnimationState>> states_;
};

}  // namespace engine
