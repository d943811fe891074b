#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/ScriptBehaviour.h"

// Switches the object's skinned mesh among prepared levels of detail.
class MeshLod : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(MeshLod)
public:
    std::vector<std::shared_ptr<engine::Mesh>> lodList;
    int mIndex = 0;

    // Nothing for a level outside the list or an empty entry, or without a skinned renderer.
    void SetMesh(int quality);
    // Ignores the level asked for: each call moves to the next level, round the list.
    void SetMeshAuto(int quality);
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
