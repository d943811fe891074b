#pragma once
#include <string>
#include <vector>

#include "engine/scene/ScriptBehaviour.h"

namespace engine {

// The widget kit's flipbook: steps the sprite widget on its object through the atlas's sprites
// whose names start with `namePrefix` (in name order) at `framesPerSecond`, looping or once.
class SpriteAnimation : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(SpriteAnimation)
public:
    int framesPerSecond = 30;
    std::string namePrefix;
    bool loop = true;

    // Reads the frames from the atlas again (after the prefix or the atlas changed).
    void RebuildSpriteList();
    const std::vector<std::string>& frames() const { return frames_; }
    int frameIndex() const { return index_; }

    void Start() override { RebuildSpriteList(); }
    void Update() override;
    Component* CloneOnto(GameObject& target) const override;

private:
    std::vector<std::string> frames_;
    int index_ = 0;
    float delta_ = 0;
};

}  // namespace engine
