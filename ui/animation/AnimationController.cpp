/*
 * Plays one animation clip at a time on the object's animator. Start builds a playable graph with
 * a single output and connects the first clip to it. Update then turns key presses into a clip
 * index, and PlayClip puts a fresh playable for that index behind the same output. OnDisable
 * destroys the graph.
 */
#include "ui/animation/AnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

void AnimationController::Start() {
    clipIndex = 0;
    playableGraph = engine::PlayableGraph::Create();
    playableGraph.SetTimeUpdateMode(engine::DirectorUpdateMode::GameTime);
    playableOutput = engine::AnimationPlayableOutput::Create(playableGraph, gameObject()->name() + " Animation",
                                                             gameObject()->GetComponent<engine::Animator>());
    if (!clips.empty()) clipPlayable = engine::AnimationClipPlayable::Create(playableGraph, clips.front());
    playableOutput.SetSourcePlayable(clipPlayable);
    playableGraph.Play();
}

// A missing clip plays nothing (the playable holds no clip).
void AnimationController::PlayClip(int index) {
    clipIndex = index;
    clipPlayable = engine::AnimationClipPlayable::Create(playableGraph, clips[static_cast<std::size_t>(index)]);
    playableOutput.SetSourcePlayable(clipPlayable);
}

// The keys are read in this order, each acting on the clip the one before chose.
void AnimationController::Update() {
    // Leaves before the modulo below, which would divide by zero.
    if (clips.empty()) return;
    const int count = static_cast<int>(clips.size());
    if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) PlayClip((clipIndex + 1) % count);
    // Adding count keeps the operand from going negative: at index 0 of 3 clips, (0 + 3 - 1) % 3
    // gives 2, the last clip, while (0 - 1) % 3 is -1 in C++.
    if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) PlayClip((clipIndex + count - 1) % count);
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) PlayClip(clipIndex);
}

void AnimationController::OnDisable() {
    if (playableGraph.IsValid()) playableGraph.Destroy();
}

engine::Component* AnimationController::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<AnimationController>();
    copy->setEnabled(enabled());
    copy->clips = clips;
    return copy;
}
