#pragma once
#include <memory>
#include <vector>

#include "engine/animation/PlayableGraph.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/ScriptBehaviour.h"

// A development previewer: plays one clip of its list on the model's animator through a
// playable graph; the Down and Up arrows step through the list and Space restarts the clip.
class AnimationController : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(AnimationController)
public:
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    engine::PlayableGraph playableGraph;
    engine::AnimationClipPlayable clipPlayable;
    engine::AnimationPlayableOutput playableOutput;
    int clipIndex = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    void PlayClip(int index);
};
