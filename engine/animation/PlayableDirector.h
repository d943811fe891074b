#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays a timeline asset; the stand-in keeps which one.
class PlayableDirector : public Behaviour {
    ENGINE_COMPONENT_TYPE(PlayableDirector)
public:
    std::shared_ptr<PlayableAsset> playableAsset;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
