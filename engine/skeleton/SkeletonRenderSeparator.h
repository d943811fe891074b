#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::skeleton {

// Marks a skeleton whose draw is split into parts between other canvas elements. The
// stand-in keeps no parts; players only look it up.
class SkeletonRenderSeparator : public Behaviour {
    ENGINE_COMPONENT_TYPE(SkeletonRenderSeparator)
public:
    Component* CloneOnto(GameObject& target) const override {
        auto* copy = target.AddComponent<SkeletonRenderSeparator>();
        copy->setEnabled(enabled());
        return copy;
    }
};

}  // namespace engine::skeleton
