/*
 * Builds a scene's baked lighting asset from parsed JSON fields. Read makes a new SceneData and
 * fills it, passing the two texture lists through readTextures and the renderer records through
 * ReadRendererRefs. Both rely on listField to check the list's shape and length before an entry is
 * touched. ReadRendererRefs is also used by the template reader of the lightmap component, so both
 * sources share one record format.
 */
#include "resources/scenes/SceneData.h"

#include "engine/templates/TemplateFields.h"

namespace tf = engine::templatefields;
using engine::AssetType;

namespace {

// Null means the key is absent or holds JSON null, which both callers turn into an empty vector.
// The limit is inclusive: 65536 entries pass, 65537 are rejected.
const nlohmann::json* listField(const nlohmann::json& fields, std::string_view key, std::string_view shape) {
    const nlohmann::json* list = tf::Find(fields, key);
    if (list == nullptr || list->is_null()) return nullptr;
    if (!list->is_array() || list->size() > SceneData::kMaxEntries) tf::Reject(key, shape);
    return list;
}

std::vector<std::shared_ptr<engine::Texture2D>> readTextures(const nlohmann::json& fields, std::string_view key,
                                                             const engine::TemplateAssetLookup& assets) {
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    const nlohmann::json* list = listField(fields, key, "a list of texture references");
    if (list == nullptr) return textures;
    for (const nlohmann::json& reference : *list) {
        // The result is pushed even when the cast gives null, so positions keep matching the list:
        // if the second of three references is not a Texture2D, the third still lands at index 2.
        textures.push_back(std::dynamic_pointer_cast<engine::Texture2D>(
            tf::ResolveReference(reference, key, AssetType::Texture2D, assets)));
    }
    return textures;
}

}  // namespace

std::vector<RendererRef> SceneData::ReadRendererRefs(const nlohmann::json& fields) {
    std::vector<RendererRef> refs;
    const nlohmann::json* list = listField(fields, "RendererRefs", "a list of renderer records");
    if (list == nullptr) return refs;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) tf::Reject("RendererRefs", "a list of {RendererIndex, LightmapIndex, LightmapOffsetScale}");
        // Each item starts from the struct's defaults (indices 0, offset and scale 1, 1, 0, 0), so
        // nothing carries over from the record before it.
        RendererRef ref;
        tf::Read(item, "RendererIndex", ref.RendererIndex);
        tf::Read(item, "LightmapIndex", ref.LightmapIndex);
        tf::Read(item, "LightmapOffsetScale", ref.LightmapOffsetScale);
        refs.push_back(ref);
    }
    return refs;
}

void SceneData::SetData(const std::vector<std::shared_ptr<engine::Texture2D>>&,
                        const std::vector<std::shared_ptr<engine::Texture2D>>&, const std::shared_ptr<engine::Asset>&,
                        const std::vector<RendererRef>&, const std::shared_ptr<engine::Cubemap>&) {}

// Gives up only this asset's share of the textures, probes and cubemap; another owner keeps them
// alive. The fog, ambient and background values stay as they are.
void SceneData::Release() {
    LightmapColors.clear();
    ShadowMasks.clear();
    LightProbes.reset();
    RendererRefs.clear();
    RelectionProb.reset();
}

std::shared_ptr<engine::DataAsset> SceneData::Read(const std::string& name, const nlohmann::json& fields,
                                                   const engine::TemplateAssetLookup& assets) {
    auto data = std::make_shared<SceneData>(name);
    tf::Read(fields, "Fog", data->Fog);
    tf::Read(fields, "FogColor", data->FogColor);
    tf::Read(fields, "AmbientLight", data->AmbientLight);
    tf::Read(fields, "FogDensity", data->FogDensity);
    tf::Read(fields, "FogMode", data->FogMode);
    tf::Read(fields, "FogStartDistance", data->FogStartDistance);
    tf::Read(fields, "FogEndDistance", data->FogEndDistance);
    tf::Read(fields, "BackgroundColor", data->BackgroundColor);
    data->LightmapColors = readTextures(fields, "LightmapColors", assets);
    data->ShadowMasks = readTextures(fields, "ShadowMasks", assets);
    tf::ReadAsset(fields, "LightProbes", AssetType::LightProbes, assets, data->LightProbes);
    tf::ReadAsset(fields, "RelectionProb", AssetType::Cubemap, assets, data->RelectionProb);
    data->RendererRefs = ReadRendererRefs(fields);
    return data;
}
