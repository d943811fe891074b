/*
 * Clones a sprite renderer onto another object; the copy shares the same sprite instead of
 * duplicating it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* SpriteRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SpriteRenderer>();
    CopyRendererTo(*copy);
    copy->sprite = sprite;
    copy->flipX = flipX;
    return copy;
}

}  // namespace engine
