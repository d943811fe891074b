#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

// Indices outside the mesh's blend shapes are ignored.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!sharedMesh || index < 0 || index >= sharedMesh->blendShapeCount()) return;
    if (weights_.size() < static_cast<size_t>(sharedMesh->blendShapeCount())) weights_.resize(static_cast<size_t>(sharedMesh->blendShapeCount()));
    weights_[static_cast<size_t>(index)] = weight;
}

Component* SkinnedMeshRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SkinnedMeshRenderer>();
    CopyRendererTo(*copy);
    copy->sharedMesh = sharedMesh;
    copy->weights_ = weights_;
    return copy;
}

}  // namespace engine
