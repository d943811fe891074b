/*
 * Clones an animator onto another object, carrying over its enabled flag and playback speed.
 */
#include "engine/animation/Animator.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* Animator::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Animator>();
    copy->setEnabled(enabled());
    copy->speed = speed;
    return copy;
}

}  // namespace engine
