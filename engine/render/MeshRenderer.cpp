/*
 * Clones a mesh renderer by adding one to the target and letting the base class copy the state.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* MeshRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<MeshRenderer>();
    CopyRendererTo(*copy);
    return copy;
}

}  // namespace engine
