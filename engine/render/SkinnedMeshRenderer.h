#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

// A renderer of a skinned mesh: its bones move the mesh's vertices by their weights (linear
// blend skinning), and a weight per blend shape of its mesh.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(SkinnedMeshRenderer)
public:
    std::shared_ptr<Mesh> sharedMesh;
    // In the order the mesh's bone weights and bind poses count them.
    std::vector<Ref<Transform>> bones;

    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // Writes the mesh as the bones pose it now into `mesh`, in this renderer's own space: its
    // vertices and sub-meshes, no skinning data. A destroyed or missing bone leaves its share
    // of a vertex where the bind pose put it.
    void BakeMesh(Mesh& mesh) const;

    Component* CloneOnto(GameObject& target) const override;
    void RemapReferences(const ObjectRemap& remap) override;

private:
    std::vector<float> weights_;
};

}  // namespace engine
