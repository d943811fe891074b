/*
 * Restores the stored fields of the three physics relays from JSON, with one registered reader for
 * each type. Callbacks are not part of a template; scripts set them at run time.
 */
#include "battle/BattleTemplates.h"
#include "battle/relays/ShootGameBox.h"
#include "battle/relays/ShootGameBox2D.h"
#include "battle/relays/SkillPhysics.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

void readBox(ShootGameBox& box, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(box, fields);
    // A later addCollisionMoreCallBack or addTrigerMoreCallBack replaces this tag.
    Read(fields, "modelIndex", box.modelIndex);
}

void readBox2D(ShootGameBox2D& box, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(box, fields);
    Read(fields, "modelIndex", box.modelIndex);
}

// Only the enabled flag is read for this type.
void readSkillPhysics(SkillPhysics& skill, const json& fields, const TemplateAssetLookup&) { ReadEnabled(skill, fields); }

}  // namespace

void battletemplates::RegisterRelays() {
    RegisterReader(&readBox);
    RegisterReader(&readBox2D);
    RegisterReader(&readSkillPhysics);
}
