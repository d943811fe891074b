#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh bent by its bones; the stand-in keeps the renderer's materials and values.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(SkinnedMeshRenderer)
public:
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
