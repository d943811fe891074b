/*
 * Creates playable graphs and the clip playables and outputs tied to them. Copies of a graph share
 * one state block, so changes made through one handle show in the others. Setters and Destroy do
 * nothing on an invalid graph.
 */
#include "engine/animation/PlayableGraph.h"

#include <utility>

#include "engine/animation/Animator.h"

namespace engine {

PlayableGraph PlayableGraph::Create(std::string name) {
    PlayableGraph graph;
    graph.state_ = std::make_shared<State>();
    graph.state_->name = std::move(name);
    return graph;
}

void PlayableGraph::SetTimeUpdateMode(DirectorUpdateMode mode) {
    if (IsValid()) state_->mode = mode;
}

DirectorUpdateMode PlayableGraph::GetTimeUpdateMode() const {
    // Checks only that a state exists, so a destroyed graph still reports its last mode.
    return state_ ? state_->mode : DirectorUpdateMode::GameTime;
}

void PlayableGraph::Play() {
    if (IsValid()) state_->playing = true;
}

void PlayableGraph::Destroy() {
    if (!IsValid()) return;
    state_->playing = false;
    // Marks the shared state instead of releasing this handle's pointer, which would leave the
    // other handles valid.
    state_->destroyed = true;
}

const std::string& PlayableGraph::name() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

AnimationClipPlayable AnimationClipPlayable::Create(PlayableGraph& graph, std::shared_ptr<AnimationClip> clip) {
    AnimationClipPlayable playable;
    // The default playable returned here has no graph, so it reads as invalid, and the count stays
    // unchanged.
    if (!graph.IsValid()) return playable;
    ++graph.state_->playables;
    playable.graph_ = graph;
    playable.clip_ = std::move(clip);
    return playable;
}

AnimationPlayableOutput AnimationPlayableOutput::Create(PlayableGraph& graph, std::string name, Animator* target) {
    AnimationPlayableOutput output;
    if (!graph.IsValid()) return output;
    output.graph_ = graph;
    output.name_ = std::move(name);
    output.target_ = target;
    return output;
}

}  // namespace engine
