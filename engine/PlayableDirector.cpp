/*
 * Clones a timeline player onto another object with its enabled flag, sharing the same asset.
 */
#include "engine/PlayableDirector.h"

#include "engine/GameObject.h"

namespace engine {

Component* PlayableDirector::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<PlayableDirector>();
    copy->setEnabled(enabled());
    copy->playableAsset = playableAsset;
    return copy;
}

}  // namespace engine
