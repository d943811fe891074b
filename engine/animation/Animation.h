#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The legacy clip player: clips held by name. The stand-in keeps the clips; it plays nothing.
class Animation : public Behaviour {
    ENGINE_COMPONENT_TYPE(Animation)
public:
    // A clip under a name already held replaces it; a null clip is ignored.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    // Null when no clip has that name.
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    Component* CloneOnto(GameObject& target) const override;

private:
    // In the order added, as the clips are listed.
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips_;
};

}  // namespace engine
