#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// What draws a particle system's particles: the stand-in keeps only its materials.
class ParticleSystemRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(ParticleSystemRenderer)
public:
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
