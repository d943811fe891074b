/*
 * Registers the functions that fill the two UI sorting components from JSON template fields.
 */
#include "effects/EffectTemplates.h"
#include "effects/uisort/ParticleLayer.h"
#include "effects/uisort/SPRenderModify.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

// Writes the members directly instead of calling setTarget, setDepth or setSortingOrder, so
// reading a template neither lists the layer nor shifts any order; Start acts on the values later.
// Some field names differ from their members: "sortingOrder" goes to mOrder.
void readLayer(ParticleLayer& layer, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(layer, fields);
    ReadNode(fields, "target", layer.mTarget);
    Read(fields, "type", layer.mType);
    Read(fields, "useRenderQueue", layer.useRenderQueue);
    Read(fields, "depth", layer.mDepth);
    Read(fields, "useSharedMatrl", layer.useSharedMatrl);
    Read(fields, "checkVisible", layer.checkVisible);
    Read(fields, "sortingOrder", layer.mOrder);
    ReadNode(fields, "root", layer.root);
    Read(fields, "baseOnWindow", layer.baseOnWindow);
}

void readSpriteModify(SPRenderModify& modify, const json& fields, const TemplateAssetLookup&) { ReadEnabled(modify, fields); }

}  // namespace

void effecttemplates::RegisterUISort() {
    RegisterReader(&readLayer);
    RegisterReader(&readSpriteModify);
}
