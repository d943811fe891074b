#pragma once
#include <map>
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

// Plays a timeline asset; the stand-in keeps which one and the scene objects bound to its
// tracks.
class PlayableDirector : public Behaviour {
    ENGINE_COMPONENT_TYPE(PlayableDirector)
public:
    std::shared_ptr<PlayableAsset> playableAsset;

    // Binds a scene object (or nothing) to a track; the binding reads null once either is gone.
    void SetGenericBinding(const Object* key, Object* value);
    Object* GetGenericBinding(const Object* key) const;

    Component* CloneOnto(GameObject& target) const override;

private:
    std::map<int, Ref<Object>> bindings_;
};

}  // namespace engine
