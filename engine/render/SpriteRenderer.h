#pragma once
#include <memory>

#include "engine/bundle/Asset.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws one sprite in the scene.
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(SpriteRenderer)
public:
    std::shared_ptr<Sprite> sprite;
    // Mirrors the sprite horizontally.
    bool flipX = false;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
