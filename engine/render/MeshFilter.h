#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Hands its object's mesh to the renderers.
class MeshFilter : public Component {
    ENGINE_COMPONENT_TYPE(MeshFilter)
public:
    std::shared_ptr<Mesh> sharedMesh;

    // The copy shares the mesh, as copies share their assets.
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
