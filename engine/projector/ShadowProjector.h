#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// One projector of the projector-shadow kit: it casts its material's shadow onto what lies
// below its object. The stand-in keeps the materials only.
class ShadowProjector : public Behaviour {
    ENGINE_COMPONENT_TYPE(ShadowProjector)
public:
    // What the projector casts.
    std::shared_ptr<Material> material;
    // The kit's renderer of the projection, with its own material slot.
    struct ProjectorRenderer {
        std::shared_ptr<Material> material;
    } projectorRenderer;
};

}  // namespace engine
