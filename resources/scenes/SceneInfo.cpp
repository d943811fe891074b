/*
 * Ties the panel object's life to the component's and copies the component for cloning.
 */
#include "resources/scenes/SceneInfo.h"

#include "engine/scene/GameObject.h"

void SceneInfo::OnDestroy() {
    // A reference that resolves to null is skipped, so a component without a panel can be
    // destroyed too.
    if (engine::GameObject* panel = sceneInfoGo.Get(*this)) engine::Object::Destroy(panel);
}

engine::Component* SceneInfo::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<SceneInfo>();
    copy->setEnabled(enabled());
    copy->vertexCount = vertexCount;
    copy->trianglesCount = trianglesCount;
    copy->vertexCountArtifact = vertexCountArtifact;
    copy->trianglesCountArtifact = trianglesCountArtifact;
    copy->totalTexSize = totalTexSize;
    copy->totalMeshSize = totalMeshSize;
    copy->totalTexSizeArtifact = totalTexSizeArtifact;
    copy->totalMeshSizeArtifact = totalMeshSizeArtifact;
    copy->isPartner = isPartner;
    // Tree references go through CopyForClone, unlike the plain numbers above.
    copy->sceneInfoGo = sceneInfoGo.CopyForClone();
    copy->btnUpdate = btnUpdate.CopyForClone();
    // Appending relies on the newly added component starting with an empty list.
    for (const auto& text : texts) copy->texts.push_back(text.CopyForClone());
    return copy;
}
