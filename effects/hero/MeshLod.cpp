/*
 * Puts one mesh of a list on the object's skinned renderer and remembers its index, either for a
 * level asked for or by stepping through the list.
 */
#include "effects/hero/MeshLod.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"

void MeshLod::SetMesh(int quality) {
    if (quality < 0 || quality >= static_cast<int>(lodList.size())) return;
    const auto& mesh = lodList[static_cast<std::size_t>(quality)];
    if (!mesh) return;
    auto* renderer = gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    if (renderer == nullptr) return;
    renderer->sharedMesh = mesh;
    mIndex = quality;
}

void MeshLod::SetMeshAuto(int /*quality*/) {
    if (lodList.empty()) return;
    // With 3 levels and mIndex 2, this gives 3, which wraps to 0, and SetMesh stores the 0. If an
    // entry is empty the raised index stays, so the next call steps past it.
    mIndex += 1;
    SetMesh(mIndex % static_cast<int>(lodList.size()));
}

engine::Component* MeshLod::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<MeshLod>();
    copy->setEnabled(enabled());
    copy->lodList = lodList;
    copy->mIndex = mIndex;
    return copy;
}
