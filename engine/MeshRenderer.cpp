/*
 * Clones a mesh renderer onto another object, leaving the copying to CopyRendererTo.
 */
#include "engine/MeshRenderer.h"

#include "engine/GameObject.h"

namespace engine {

Component* MeshRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<MeshRenderer>();
    CopyRendererTo(*copy);
    return copy;
}

}  // namespace engine
