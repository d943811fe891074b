/*
 * Records trail points while emitting is on and clones the trail's settings; the laid points stay
 * behind, so a copy starts empty.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

void TrailRenderer::AddPosition(const Vector3& position) {
    if (emitting) positions_.push_back(position);
}

Component* TrailRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<TrailRenderer>();
    CopyRendererTo(*copy);
    copy->time = time;
    copy->emitting = emitting;
    return copy;
}

}  // namespace engine
