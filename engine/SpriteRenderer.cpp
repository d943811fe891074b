/*
 * Clones a sprite renderer onto another object: CopyRendererTo first, then its own sprite.
 */
#include "engine/SpriteRenderer.h"

#include "engine/GameObject.h"

namespace engine {

Component* SpriteRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SpriteRenderer>();
    CopyRendererTo(*copy);
    copy->sprite = sprite;
    return copy;
}

}  // namespace engine
