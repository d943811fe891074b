#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* SkinnedMeshRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SkinnedMeshRenderer>();
    CopyRendererTo(*copy);
    return copy;
}

}  // namespace engine
