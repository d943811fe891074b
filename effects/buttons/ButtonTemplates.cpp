/*
 * Reads the two button components from their JSON templates. RegisterButtons registers one reader
 * for each component; readAdjust passes its list on to readItems, which fills each item's plain
 * values, colours and materials first and its particle node last. Malformed lists go to Reject,
 * and the code after such a check relies on it not returning.
 */
#include "effects/EffectTemplates.h"
#include "effects/buttons/ButtonEffectAdjust.h"
#include "effects/buttons/ButtonEffectCtrl.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

constexpr const char* kItemShape = "a list of {\"particle\", \"key\", \"val\", \"val2\", \"colors\", \"mats\"}";

void readColors(const json& entry, std::vector<engine::Color>& out) {
    const json* list = Find(entry, "colors");
    if (list == nullptr) return;
    if (!list->is_array()) Reject("colors", "a list of colours");
    for (const json& value : *list) {
        engine::Color c;
        // Read looks values up by field name, so each bare list element is wrapped in an object
        // with the single field "c".
        if (!Read(json{{"c", value}}, "c", c)) Reject("colors", "a list of colours");
        out.push_back(c);
    }
}

void readMats(const json& entry, const TemplateAssetLookup& assets, std::vector<std::shared_ptr<engine::Material>>& out) {
    const json* list = Find(entry, "mats");
    if (list == nullptr) return;
    if (!list->is_array()) Reject("mats", "a list of material references");
    for (const json& value : *list) {
        // A reference that yields something other than a material still takes a slot, holding
        // null, so the entries after it keep the indices that the colour index selects by.
        out.push_back(std::dynamic_pointer_cast<engine::Material>(ResolveReference(value, "mats", engine::AssetType::Material, assets)));
    }
}

void readItems(ButtonEffectAdjust& adjust, const json& f, const TemplateAssetLookup& assets) {
    const json* items = Find(f, "effectItems");
    if (items == nullptr) return;
    if (!items->is_array()) Reject("effectItems", kItemShape);
    // This replaces the whole list and gives it its final size at once; three entries make three
    // default items, which the loops then fill in place.
    adjust.effectItems.assign(items->size(), EffectItem{});
    for (size_t i = 0; i < items->size(); ++i) {
        const json& entry = (*items)[i];
        if (!entry.is_object()) Reject("effectItems", kItemShape);
        EffectItem& item = adjust.effectItems[i];
        Read(entry, "key", item.key);
        Read(entry, "val", item.val);
        Read(entry, "val2", item.val2);
        readColors(entry, item.colors);
        readMats(entry, assets, item.mats);
    }
    // The particles are nodes of the same tree, resolved once the template is built; the items
    // are sized already, so the slots stay put.
    for (size_t i = 0; i < items->size(); ++i) ReadNode((*items)[i], "particle", adjust.effectItems[i].particle);
}

void readAdjust(ButtonEffectAdjust& adjust, const json& f, const TemplateAssetLookup& assets) {
    ReadEnabled(adjust, f);
    Read(f, "scaleX", adjust.scaleX);
    Read(f, "baseX", adjust.baseX);
    Read(f, "baseY", adjust.baseY);
    Read(f, "currentX", adjust.currentX);
    Read(f, "currentY", adjust.currentY);
    // The value is stored before it is checked, so a 2 is already in the field when it is
    // rejected. The check runs only when Read reports a value.
    if (Read(f, "buttonType", adjust.buttonType) && static_cast<int>(adjust.buttonType) != 0 &&
        adjust.buttonType != ButtonEffectAdjust::ButtonType::METAL) {
        Reject("buttonType", "0 (common) or 1 (metal)");
    }
    readItems(adjust, f, assets);
}

// The asset lookup is unused: the effect is kept as a path, and Init loads it later. The parameter
// stays because both readers share one signature.
void readCtrl(ButtonEffectCtrl& ctrl, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(ctrl, f);
    Read(f, "effectPath", ctrl.effectPath);
    Read(f, "offsetMax", ctrl.offsetMax);
    Read(f, "offsetMin", ctrl.offsetMin);
}

}  // namespace

void effecttemplates::RegisterButtons() {
    RegisterReader(&readAdjust);
    RegisterReader(&readCtrl);
}
