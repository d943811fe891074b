/*
 * Holds scene statistics as plain data: a template reader fills them and CloneOnto copies them,
 * but nothing here computes them.
 */
#pragma once
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/templates/TreeRef.h"

// A statistics panel of the scene; its only behaviour is destroying its panel object with it.
class SceneInfo : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(SceneInfo)
public:
    int vertexCount = 0;
    int trianglesCount = 0;
    int vertexCountArtifact = 0;
    int trianglesCountArtifact = 0;
    float totalTexSize = 0;
    float totalMeshSize = 0;
    float totalTexSizeArtifact = 0;
    float totalMeshSizeArtifact = 0;
    bool isPartner = false;
    engine::TreeRef<engine::GameObject> sceneInfoGo;
    engine::TreeRef<engine::Button> btnUpdate;
    std::vector<engine::TreeRef<engine::Text>> texts;

    void OnDestroy() override;
    // Copies field by field, so a field added above must be added there as well, or clones keep
    // its default.
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
