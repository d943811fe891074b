#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer of a skinned mesh, with a weight per blend shape of its mesh.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(SkinnedMeshRenderer)
public:
    std::shared_ptr<Mesh> sharedMesh;
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    Component* CloneOnto(GameObject& target) const override;

private:
    std::vector<float> weights_;
};

}  // namespace engine
