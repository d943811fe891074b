#include "engine/animation/PlayableDirector.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* PlayableDirector::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<PlayableDirector>();
    copy->setEnabled(enabled());
    copy->playableAsset = playableAsset;
    return copy;
}

}  // namespace engine
