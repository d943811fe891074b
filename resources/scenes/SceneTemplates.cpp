/*
 * Fills the scene components from template JSON and registers the functions that do it.
 * RegisterSceneComponents hands over one reader per component type, plus the function that builds
 * the lighting asset under its class name. Each reader takes the enabled state and then the
 * component's own fields.
 */
#include "resources/scenes/SceneTemplates.h"

#include "engine/templates/TemplateFields.h"
#include "engine/templates/TreeRef.h"
#include "resources/scenes/LightmapBehaviour.h"
#include "resources/scenes/SceneInfo.h"

namespace tf = engine::templatefields;
using nlohmann::json;

namespace {

// The records hold only numbers, so the asset lookup goes unused; the parameter keeps the
// signature in line with the other readers.
void readLightmap(LightmapBehaviour& lightmap, const json& fields, const engine::TemplateAssetLookup&) {
    tf::ReadEnabled(lightmap, fields);
    lightmap.RendererRefs = SceneData::ReadRendererRefs(fields);
}

// The base reader handles the enabled state and the records, so a change there reaches the
// editor's form too.
void readEditorLightmap(EditorLightmapBehavior& lightmap, const json& fields, const engine::TemplateAssetLookup& assets) {
    readLightmap(lightmap, fields, assets);
    tf::ReadAsset(fields, "sceneData", engine::AssetType::SceneData, assets, lightmap.sceneData);
}

void readSceneInfo(SceneInfo& info, const json& fields, const engine::TemplateAssetLookup&) {
    tf::ReadEnabled(info, fields);
    tf::Read(fields, "vertexCount", info.vertexCount);
    tf::Read(fields, "trianglesCount", info.trianglesCount);
    tf::Read(fields, "vertexCountArtifact", info.vertexCountArtifact);
    tf::Read(fields, "trianglesCountArtifact", info.trianglesCountArtifact);
    tf::Read(fields, "totalTexSize", info.totalTexSize);
    tf::Read(fields, "totalMeshSize", info.totalMeshSize);
    tf::Read(fields, "totalTexSizeArtifact", info.totalTexSizeArtifact);
    tf::Read(fields, "totalMeshSizeArtifact", info.totalMeshSizeArtifact);
    tf::Read(fields, "isPartner", info.isPartner);
    tf::Read(fields, "sceneInfoGo", info.sceneInfoGo);
    tf::Read(fields, "btnUpdate", info.btnUpdate);
    // An absent list leaves texts empty, but a present one must be an array, so an explicit null
    // is rejected.
    if (const json* texts = tf::Find(fields, "texts")) {
        if (!texts->is_array()) tf::Reject("texts", "a list of paths");
        for (const json& path : *texts) {
            // Checked first because get<std::string> raises the JSON library's own type error on
            // anything but a string.
            if (!path.is_string()) tf::Reject("texts", "a list of paths");
            info.texts.push_back(engine::TreeRef<engine::Text>::AtPath(path.get<std::string>()));
        }
    }
}

}  // namespace

void RegisterSceneComponents() {
    engine::DataAssetClasses::Register(SceneData::kClassName, &SceneData::Read);
    tf::RegisterReader(&readLightmap);
    tf::RegisterReader(&readEditorLightmap);
    tf::RegisterReader(&readSceneInfo);
}
