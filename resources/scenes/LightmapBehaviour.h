#pragma once
#include <memory>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "resources/scenes/SceneData.h"

// Applies a baked object's lighting to the scene: fog, ambient light, reflection cubemap,
// lightmap slots and light probes, and gives each listed mesh renderer its lightmap slot. The
// lighting stays in the scene settings after the object is gone.
class LightmapBehaviour : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LightmapBehaviour)
public:
    std::vector<RendererRef> RendererRefs;
    std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
    int SceneLightmapNum = 0;

    // A null asset changes nothing.
    void SetupLightmap(const std::shared_ptr<SceneData>& sceneData);
    // Finds the active mesh renderers under the object (itself included) in hierarchy order.
    void InitRendererRef(const std::vector<RendererRef>& rendererRefs);
    // Records whose renderer index lies outside the renderers found, or whose lightmap slot is
    // not one of the applied lightmaps, are skipped with a warning.
    void ResetLightmap();
    // Every listed renderer samples the slot just past the applied lightmaps.
    void ChangeLightmap();
    int GetSceneLightmapNum() const { return SceneLightmapNum; }

    engine::Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void CopyLightmapTo(LightmapBehaviour& copy) const;

private:
    engine::MeshRenderer* RendererOf(const RendererRef& ref) const;
};

// The editor's form: applies the lighting of the asset set in the template whenever enabled.
class EditorLightmapBehavior : public LightmapBehaviour {
    ENGINE_COMPONENT_TYPE(EditorLightmapBehavior)
public:
    std::shared_ptr<SceneData> sceneData;

    void OnEnable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
