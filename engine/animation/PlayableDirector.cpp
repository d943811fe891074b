/*
 * Keeps a timeline player's table of bound scene objects, filed under each key's instance ID.
 */
#include "engine/animation/PlayableDirector.h"

#include "engine/scene/GameObject.h"

namespace engine {

void PlayableDirector::SetGenericBinding(const Object* key, Object* value) {
    if (key == nullptr) return;
    if (value == nullptr) {
        // Binding null erases the entry, so a cleared key reads the same as one never bound.
        bindings_.erase(key->GetInstanceID());
    } else {
        bindings_[key->GetInstanceID()] = value;
    }
}

Object* PlayableDirector::GetGenericBinding(const Object* key) const {
    if (key == nullptr) return nullptr;
    const auto found = bindings_.find(key->GetInstanceID());
    return found == bindings_.end() ? nullptr : found->second.get();
}

Component* PlayableDirector::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<PlayableDirector>();
    copy->setEnabled(enabled());
    copy->playableAsset = playableAsset;
    // The clone gets its own table pointing at the same objects; later changes to one do not reach
    // the other.
    copy->bindings_ = bindings_;
    return copy;
}

}  // namespace engine
