/*
 * Fills the hero effect components from JSON template fields. Each reader takes a fresh component
 * and copies over the fields it finds, through shared helpers for numbers, nodes and assets; two
 * local helpers add checked lists and animation curves. RegisterHero hands the readers to the
 * template system, and must run before templates with these components are read.
 */
#include "effects/EffectTemplates.h"
#include "effects/hero/DissolveCurveController.h"
#include "effects/hero/FurComponent.h"
#include "effects/hero/HeroShaderReplacement.h"
#include "effects/hero/MeshLod.h"
#include "effects/hero/RFX4_ShaderVectorCurve.h"
#include "effects/hero/ReplaceHeroMatByArtifactID.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

// An absent field gives null, which callers take as "keep what the component has"; an empty list
// is a real value and replaces it. Callers go on to use the result as an array, so they count on
// Reject not returning.
const json* listOf(const json& fields, std::string_view key, std::string_view shape) {
    const json* list = Find(fields, key);
    if (list != nullptr && !list->is_array()) Reject(key, shape);
    return list;
}

// A curve is a list of keys [time, value, inTangent, outTangent], the tangents optional.
void readCurve(const json& fields, std::string_view key, engine::AnimationCurve& out) {
    const json* keys = listOf(fields, key, "a list of [time, value, inTangent, outTangent]");
    if (keys == nullptr) return;
    // Keys gather in a local list, so the component's curve changes only once every key has passed
    // the checks.
    std::vector<engine::Keyframe> read;
    for (const json& key_ : *keys) {
        if (!key_.is_array() || key_.size() < 2 || key_.size() > 4) Reject(key, "a list of [time, value, inTangent, outTangent]");
        std::vector<float> numbers;
        for (const json& n : key_) {
            if (!n.is_number()) Reject(key, "numbers");
            numbers.push_back(n.get<float>());
        }
        // Fills in missing tangents with 0: [0.5, 1] becomes the key {0.5, 1, 0, 0}.
        numbers.resize(4, 0);
        read.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    out = engine::AnimationCurve(std::move(read));
}

// replaceShader isn't read here; unless something else sets it, the component's Start finds it by
// kShaderName.
void readReplacement(HeroShaderReplacement& c, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(c, fields);
    Read(fields, "Delay", c.Delay);
    Read(fields, "mSpeed", c.mSpeed);
    const json* clips = listOf(fields, "meshClips", "a list of {skinnedMR, matIndices}");
    if (clips == nullptr) return;
    // The list gets its full size up front, so no entry moves after a reference to it has gone to
    // ReadNode. Earlier entries are dropped, not merged.
    c.meshClips.assign(clips->size(), MeshClip{});
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const json& clip = (*clips)[i];
        if (!clip.is_object()) Reject("meshClips", "a list of {skinnedMR, matIndices}");
        ReadNode(clip, "skinnedMR", c.meshClips[i].skinnedMR);
        std::vector<float> slots;
        Read(clip, "matIndices", slots);
        // Slots arrive as floats and the cast cuts off any fraction. Their range isn't checked
        // here: the component's Start skips slots its renderer lacks.
        for (float slot : slots) c.meshClips[i].matIndices.push_back(static_cast<int>(slot));
    }
}

// Reads a list within a list, each artifact holding its own material entries. Both levels are
// sized before they are filled, which also keeps the inner reference `list` valid throughout the
// loop.
void readArtifactMats(ReplaceHeroMatByArtifactID& c, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(c, fields);
    const json* mats = listOf(fields, "artifactMats", "a list of {artifactID, matInfo}");
    if (mats == nullptr) return;
    c.artifactMats.assign(mats->size(), {});
    for (std::size_t i = 0; i < mats->size(); ++i) {
        const json& mat = (*mats)[i];
        if (!mat.is_object()) Reject("artifactMats", "a list of {artifactID, matInfo}");
        Read(mat, "artifactID", c.artifactMats[i].artifactID);
        const json* infos = listOf(mat, "matInfo", "a list of {matPath, smr, matIndex}");
        // An artifact without matInfo keeps its ID and an empty list, and reading goes on with the
        // next one.
        if (infos == nullptr) continue;
        auto& list = c.artifactMats[i].matInfo;
        list.assign(infos->size(), {});
        for (std::size_t k = 0; k < infos->size(); ++k) {
            if (!(*infos)[k].is_object()) Reject("matInfo", "a list of {matPath, smr, matIndex}");
            Read((*infos)[k], "matPath", list[k].matPath);
            Read((*infos)[k], "matIndex", list[k].matIndex);
            ReadNode((*infos)[k], "smr", list[k].smr);
        }
    }
}

// Curves left out of the template keep the component's defaults, which run from 0 to 1.
void readDissolve(DissolveCurveController& c, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(c, fields);
    Read(fields, "IsLoop", c.IsLoop);
    Read(fields, "TimeMultiplier", c.TimeMultiplier);
    readCurve(fields, "HardnessCurve", c.HardnessCurve);
    readCurve(fields, "SoftnessCurve", c.SoftnessCurve);
}

// The component's shaderProperty is not a template field, because Awake assigns it a fixed name.
void readVectorCurve(RFX4_ShaderVectorCurve& c, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(c, fields);
    Read(fields, "ShaderFloatProperty", c.ShaderFloatProperty);
    Read(fields, "property", c.property);
    Read(fields, "GraphTimeMultiplier", c.GraphTimeMultiplier);
    Read(fields, "GraphIntensityMultiplier", c.GraphIntensityMultiplier);
    Read(fields, "IsLoop", c.IsLoop);
    Read(fields, "v4", c.v4);
    readCurve(fields, "FloatCurve", c.FloatCurve);
}

// Takes ready-made shells from the template: Update needs both `target` and `cache`, while furTex
// and copyMat serve the material tools. The asset lookup is needed just for those last two.
void readFur(FurComponent& c, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(c, fields);
    Read(fields, "LayerCount", c.LayerCount);
    Read(fields, "StepScale", c.StepScale);
    Read(fields, "FurLength", c.FurLength);
    Read(fields, "FurDensity", c.FurDensity);
    Read(fields, "FurThinness", c.FurThinness);
    Read(fields, "FurShading", c.FurShading);
    Read(fields, "ForceGlobal", c.ForceGlobal);
    Read(fields, "ForceLocal", c.ForceLocal);
    Read(fields, "UVOffset", c.UVOffset);
    Read(fields, "Speed", c.Speed);
    ReadAsset(fields, "furTex", engine::AssetType::Texture2D, assets, c.furTex);
    ReadAsset(fields, "copyMat", engine::AssetType::Material, assets, c.copyMat);
    ReadNode(fields, "target", c.target);
    ReadNodes(fields, "cache", c.cache);
}

// Sets the level number alone; the mesh itself changes in SetMesh.
void readMeshLod(MeshLod& c, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(c, fields);
    Read(fields, "mIndex", c.mIndex);
}

}  // namespace

// Readers are passed without a name, so the component type can come only from each function's
// first parameter. A new reader has to be added here to be registered with the others.
void effecttemplates::RegisterHero() {
    RegisterReader(&readReplacement);
    RegisterReader(&readArtifactMats);
    RegisterReader(&readDissolve);
    RegisterReader(&readVectorCurve);
    RegisterReader(&readFur);
    RegisterReader(&readMeshLod);
}
