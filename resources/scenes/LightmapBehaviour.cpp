/*
 * Applies a scene's baked lighting: global render settings, the lightmap slots, and each
 * renderer's slot and offset. SetupLightmap drives it, storing the slot count and the renderer
 * list that ResetLightmap and ChangeLightmap later rely on. Those two can then switch the same
 * renderers between their baked slots and the slot just past them. The editor variant holds its
 * own scene data and runs the setup whenever it is enabled.
 */
#include "resources/scenes/LightmapBehaviour.h"

#include <string>

#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"

namespace {

void applySettings(const SceneData& data) {
    using engine::RenderSettings;
    // Without a probe, the reflection mode and cubemap already in force stay; the settings below
    // are overwritten in either case.
    if (data.RelectionProb) {
        RenderSettings::defaultReflectionMode = engine::DefaultReflectionMode::Custom;
        RenderSettings::customReflection = data.RelectionProb;
    }
    RenderSettings::fog = data.Fog;
    RenderSettings::fogMode = data.FogMode;
    RenderSettings::fogColor = data.FogColor;
    RenderSettings::fogStartDistance = data.FogStartDistance;
    RenderSettings::fogEndDistance = data.FogEndDistance;
    RenderSettings::fogDensity = data.FogDensity;
    RenderSettings::ambientSkyColor = data.AmbientLight;
}

// A mask list shorter than the lightmaps leaves the slots past its end without a mask.
std::vector<engine::LightmapData> lightmapsOf(const SceneData& data) {
    std::vector<engine::LightmapData> slots(data.LightmapColors.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].lightmapColor = data.LightmapColors[i];
        if (i < data.ShadowMasks.size()) slots[i].shadowMask = data.ShadowMasks[i];
    }
    return slots;
}

}  // namespace

void LightmapBehaviour::SetupLightmap(const std::shared_ptr<SceneData>& sceneData) {
    if (!sceneData) return;
    const SceneData& data = *sceneData;
    applySettings(data);
    // Having no masks at all is accepted silently; only a partial list warns. With 3 lightmaps, 2
    // masks warn and 0 do not.
    if (!data.ShadowMasks.empty() && data.ShadowMasks.size() < data.LightmapColors.size())
        engine::Debug::LogWarning("LightmapBehaviour: " + data.name() + " has fewer shadow masks than lightmaps");
    // Set before ResetLightmap runs, which checks each slot against this count.
    SceneLightmapNum = static_cast<int>(data.LightmapColors.size());
    engine::LightmapSettings::lightmapsMode = engine::LightmapsMode::NonDirectional;
    engine::LightmapSettings::lightmaps = lightmapsOf(data);
    engine::LightmapSettings::lightProbes = data.LightProbes;
    // The renderer list must be rebuilt before ResetLightmap looks renderers up in it by index.
    InitRendererRef(data.RendererRefs);
    ResetLightmap();
}

// RendererIndex is a position in the list gathered here, so adding, removing or reordering child
// mesh renderers changes which renderer a ref means.
void LightmapBehaviour::InitRendererRef(const std::vector<RendererRef>& rendererRefs) {
    MeshRenderers.clear();
    for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false))
        MeshRenderers.emplace_back(renderer);
    RendererRefs = rendererRefs;
}

// With 4 renderers, indices 0 to 3 are valid; others log a warning and give null, which callers
// must test for.
engine::MeshRenderer* LightmapBehaviour::RendererOf(const RendererRef& ref) const {
    if (ref.RendererIndex < 0 || ref.RendererIndex >= static_cast<int>(MeshRenderers.size())) {
        engine::Debug::LogWarning("LightmapBehaviour: no mesh renderer at index " + std::to_string(ref.RendererIndex) +
                                  " under " + gameObject()->name());
        return nullptr;
    }
    return MeshRenderers[static_cast<std::size_t>(ref.RendererIndex)].get();
}

// A bad ref is skipped and the rest still apply. With 2 lightmaps, slots 0 and 1 pass and slot 2
// is refused.
void LightmapBehaviour::ResetLightmap() {
    for (const RendererRef& ref : RendererRefs) {
        if (ref.LightmapIndex < 0 || ref.LightmapIndex >= SceneLightmapNum) {
            engine::Debug::LogWarning("LightmapBehaviour: lightmap slot " + std::to_string(ref.LightmapIndex) +
                                      " is not one of the " + std::to_string(SceneLightmapNum) + " applied");
            continue;
        }
        if (engine::MeshRenderer* renderer = RendererOf(ref)) {
            renderer->lightmapIndex = ref.LightmapIndex;
            renderer->lightmapScaleOffset = ref.LightmapOffsetScale;
        }
    }
}

// Sends the renderers to one slot past the scene's own, whatever their LightmapIndex: after a
// setup with 2 lightmaps that is slot 2, which SetupLightmap does not fill. ResetLightmap brings
// them back.
void LightmapBehaviour::ChangeLightmap() {
    for (const RendererRef& ref : RendererRefs) {
        if (engine::MeshRenderer* renderer = RendererOf(ref)) {
            renderer->lightmapIndex = SceneLightmapNum;
            renderer->lightmapScaleOffset = ref.LightmapOffsetScale;
        }
    }
}

// MeshRenderers is not copied, as it refers to renderers under the source object; the copy gets
// its own through InitRendererRef.
void LightmapBehaviour::CopyLightmapTo(LightmapBehaviour& copy) const {
    copy.setEnabled(enabled());
    copy.RendererRefs = RendererRefs;
    copy.SceneLightmapNum = SceneLightmapNum;
}

engine::Component* LightmapBehaviour::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<LightmapBehaviour>();
    CopyLightmapTo(*copy);
    return copy;
}

void EditorLightmapBehavior::OnEnable() {
    if (sceneData) SetupLightmap(sceneData);
}

// Adds the editor type instead of the base, so the clone keeps its scene data and can apply it in
// its own OnEnable.
engine::Component* EditorLightmapBehavior::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<EditorLightmapBehavior>();
    CopyLightmapTo(*copy);
    copy->sceneData = sceneData;
    return copy;
}
