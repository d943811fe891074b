/*
 * Plays clips by name, keeping one state per name. Play, CrossFade and Stop set the states' flags,
 * weights and fades; time moves only in Advance, which AdvanceAll calls for the components in the
 * live list that the constructor joins and the destructor leaves. Activation and enabling start
 * the default clip through the same Play.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"

namespace engine {

Animation::Animation() { LiveList<Animation>::Add(this); }

Animation::~Animation() { LiveList<Animation>::RemoveUnordered(this); }

void Animation::setClip(std::shared_ptr<AnimationClip> clip) {
    clip_ = std::move(clip);
    // A state already held under this name is kept, so setting the clip does not interrupt it.
    if (clip_ && !FindState(clip_->name())) AddClip(clip_, clip_->name());
}

// The clip's own mode wins, then the component's, then Once: a Default clip on a Loop component
// loops.
WrapMode Animation::ResolveWrap(const AnimationClip& clip) const {
    if (clip.wrapMode() != WrapMode::Default) return clip.wrapMode();
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    auto state = std::make_shared<AnimationState>(name, clip, ResolveWrap(*clip));
    const auto held = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == name; });
    // Replacing in place keeps the position in the list, while the old state's time and weight are
    // dropped.
    if (held != states_.end()) {
        *held = std::move(state);
    } else {
        states_.push_back(std::move(state));
    }
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& state) { return state->name() == name; });
}

std::shared_ptr<AnimationState> Animation::FindState(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name() == name) return state;
    }
    return nullptr;
}

// The pointer is borrowed: it lasts only while the state is held, so replacing or removing the
// clip can end it. FindState shares ownership instead.
AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state ? state->clip() : nullptr;
}

bool Animation::Play() { return clip_ && Play(clip_->name()); }

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (target == nullptr) return false;
    for (const auto& state : states_) {
        // The target is left out because Stop would rewind it; playing a clip that is already
        // running lets it carry on from its current time.
        if (state.get() != target) state->Stop();
    }
    target->enabled = true;
    target->FadeTo(1, 0);
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (target == nullptr) return;
    for (const auto& state : states_) {
        if (state.get() != target && state->enabled) state->FadeTo(0, fadeLength);
    }
    target->enabled = true;
    // Fades from the current weight, which is 0 for a stopped state.
    target->FadeTo(1, fadeLength);
}

void Animation::Stop() {
    for (const auto& state : states_) state->Stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) state->Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state != nullptr && state->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled; });
}

void Animation::Advance(float dt) {
    for (const auto& state : states_) {
        if (!state->enabled) continue;
        // The fade goes first because it may stop the state; the state's Advance then returns at
        // once and the rewound time stays 0.
        state->StepFade(dt);
        state->Advance(dt);
    }
}

void Animation::AdvanceAll(float dt) {
    for (Animation* animation : LiveList<Animation>::Items()) {
        if (animation->isLiveAndEnabled()) animation->Advance(dt);
    }
}

void Animation::PlayOnActivation() {
    if (playAutomatically && clip_ && isActiveAndEnabled() && !gameObject()->isTemplate()) Play();
}

void Animation::HandleActiveChanged(bool active) {
    if (active) PlayOnActivation();
}

void Animation::HandleEnabledChanged(bool enabledNow) {
    if (enabledNow) PlayOnActivation();
}

Component* Animation::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Animation>();
    // The copy has no clip yet, so an enable hook running here cannot start playback.
    copy->setEnabled(enabled());
    copy->playAutomatically = playAutomatically;
    copy->wrapMode = wrapMode;
    copy->clip_ = clip_;
    // Comes after wrapMode is copied, since AddClip resolves each mode from it. The copy gets
    // fresh, stopped states that share the clips.
    for (const auto& state : states_) copy->AddClip(state->clip(), state->name());
    return copy;
}

}  // namespace engine
