/*
 * Clones the renderer by adding one to the target, which CopyRendererTo then fills in.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* ParticleSystemRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ParticleSystemRenderer>();
    CopyRendererTo(*copy);
    return copy;
}

}  // namespace engine
