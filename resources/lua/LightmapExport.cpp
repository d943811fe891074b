/*
 * Gives scripts the lightmap components, their scene data and a component of scene counts and
 * sizes. Registration puts LightmapBehaviour ahead of EditorLightmapBehavior, which derives from
 * it. The name list covers the components only; SceneData is a plain Object and has no place in
 * it.
 */
#include "resources/lua/LightmapExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "resources/scenes/LightmapBehaviour.h"
#include "resources/scenes/SceneInfo.h"

void LightmapExport::Register(lua_State* L) {
    // Both counts are taken from the containers at each read and narrowed to int; the containers
    // themselves are not exposed.
    LuaClass<SceneData>(L, "SceneData")
        .Base<engine::Object>()
        .Property("Fog", [](SceneData& data) { return data.Fog; })
        .Property("LightmapCount", [](SceneData& data) { return static_cast<int>(data.LightmapColors.size()); })
        .Property("RendererRefCount", [](SceneData& data) { return static_cast<int>(data.RendererRefs.size()); })
        .Method("Release", &SceneData::Release);
    LuaClass<LightmapBehaviour>(L, kName)
        .Base<engine::Behaviour>()
        .Field("SceneLightmapNum", &LightmapBehaviour::SceneLightmapNum)
        .Method("SetupLightmap", &LightmapBehaviour::SetupLightmap)
        .Method("ResetLightmap", &LightmapBehaviour::ResetLightmap)
        .Method("ChangeLightmap", &LightmapBehaviour::ChangeLightmap)
        .Method("GetSceneLightmapNum", &LightmapBehaviour::GetSceneLightmapNum);
    // Unlike the getters above, sceneData also has a setter; the shared pointer is moved in, so
    // the component shares ownership of what the script assigns.
    LuaClass<EditorLightmapBehavior>(L, "EditorLightmapBehavior")
        .Base<LightmapBehaviour>()
        .Property("sceneData", [](EditorLightmapBehavior& c) { return c.sceneData; },
                  [](EditorLightmapBehavior& c, std::shared_ptr<SceneData> data) { c.sceneData = std::move(data); });
    LuaClass<SceneInfo>(L, "SceneInfo")
        .Base<engine::Behaviour>()
        .Field("vertexCount", &SceneInfo::vertexCount)
        .Field("trianglesCount", &SceneInfo::trianglesCount)
        .Field("totalTexSize", &SceneInfo::totalTexSize)
        .Field("totalMeshSize", &SceneInfo::totalMeshSize)
        .Field("isPartner", &SceneInfo::isPartner);
}

void LightmapExport::ListComponentTypes() {
    // Must spell the same name as kName, under which Register binds the class.
    ComponentTypes::Add<LightmapBehaviour>("LightmapBehaviour");
    ComponentTypes::Add<EditorLightmapBehavior>("EditorLightmapBehavior");
    ComponentTypes::Add<SceneInfo>("SceneInfo");
}
