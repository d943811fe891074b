/*
 * Fills a soldier's SheetAnimMesh from the JSON fields of a template. RegisterCrowds hands over
 * readSoldier, which passes each field to a helper suited to its kind: plain values, a node
 * reference, a material found through the asset lookup, and a range-checked model id.
 */
#include <cstdint>
#include <limits>

#include "battle/BattleTemplates.h"
#include "battle/crowds/SheetAnimMesh.h"
#include "engine/bundle/AssetType.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::AssetType;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

// A model id is a 16-bit key of the soldier cache.
void readModelID(const json& fields, std::uint16_t& out) {
    // Starts from the present id and is wider than the target, so the range can be checked before
    // narrowing: a cast alone would turn 65536 into 0 and -1 into 65535.
    int id = out;
    if (!Read(fields, "modelID", id)) return;
    if (id < 0 || id > std::numeric_limits<std::uint16_t>::max()) Reject("modelID", "a model id from 0 to 65535");
    out = static_cast<std::uint16_t>(id);
}

// The baked clip (curAnimMesh) is made by Init, not carried: meshes are no template assets.
void readSoldier(SheetAnimMesh& soldier, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(soldier, fields);
    Read(fields, "speed", soldier.speed);
    Read(fields, "keyframeCount", soldier.keyframeCount);
    Read(fields, "stepIndex", soldier.stepIndex);
    Read(fields, "animLength", soldier.animLength);
    Read(fields, "animTimer", soldier.animTimer);
    Read(fields, "fixedAnimTimer", soldier.fixedAnimTimer);
    ReadNode(fields, "meshShower", soldier.meshShower);
    Read(fields, "curAnim", soldier.curAnim);
    readModelID(fields, soldier.modelID);
    ReadAsset(fields, "uniqueMaterial", AssetType::Material, assets, soldier.uniqueMaterial);
    Read(fields, "playMode", soldier.playMode);
    Read(fields, "isPlaying", soldier.isPlaying);
    Read(fields, "pause", soldier.pause);
}

}  // namespace

// No type name goes along; the reader's first parameter is what ties it to SheetAnimMesh here.
void battletemplates::RegisterCrowds() { RegisterReader(&readSoldier); }
