#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the object's mesh; the stand-in keeps only the materials.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(MeshRenderer)
public:
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
