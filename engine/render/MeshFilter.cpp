/*
 * Clones a mesh filter by adding one to the target and giving it the same mesh pointer.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* MeshFilter::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<MeshFilter>();
    copy->sharedMesh = sharedMesh;
    return copy;
}

}  // namespace engine
