/*
 * Connects the battle exports to the Lua bindings. Register lists component types, adds two groups
 * of functions to VQRUtilsExport and then hands over the kExports table, whose entries pair a name
 * with a function that takes the Lua state. Unregister takes back the function groups and the
 * table.
 */
#include "battle/lua/BattleExports.h"

#include "battle/lua/AnimationCurveExport.h"
#include "battle/lua/CamerasExport.h"
#include "battle/lua/ClothComponentsExport.h"
#include "battle/lua/ClothParticleManagerExport.h"
#include "battle/lua/MarkersExport.h"
#include "battle/lua/PhysicsRelaysExport.h"
#include "battle/lua/SheetAnimExport.h"
#include "battle/lua/VQRUtilsBattleExport.h"
#include "battle/lua/VQRUtilsPhysicsExport.h"
#include "core/lua/bind/LuaBindings.h"

namespace {

// The components before the manager, whose arrays hold them.
constexpr LuaBindings::Export kExports[] = {
    {AnimationCurveExport::kName, &AnimationCurveExport::Register},
    {ClothComponentsExport::kName, &ClothComponentsExport::Register},
    {ClothParticleManagerExport::kName, &ClothParticleManagerExport::Register},
    {SheetAnimExport::kName, &SheetAnimExport::Register},
    {CamerasExport::kName, &CamerasExport::Register},
    {PhysicsRelaysExport::kName, &PhysicsRelaysExport::Register},
    {MarkersExport::kName, &MarkersExport::Register},
};

}  // namespace

void BattleExports::Register() {
    ClothComponentsExport::ListComponentTypes();
    SheetAnimExport::ListComponentTypes();
    CamerasExport::ListComponentTypes();
    VQRUtilsExport::Add(VQRUtilsBattleExport::kName, &VQRUtilsBattleExport::Add);
    PhysicsRelaysExport::ListComponentTypes();
    MarkersExport::ListComponentTypes();
    VQRUtilsExport::Add(VQRUtilsPhysicsExport::kName, &VQRUtilsPhysicsExport::Add);
    // Comes last, so the component names and both VQRUtils groups are in place before the table is
    // handed over.
    LuaBindings::Register(kExports);
}

// Removal goes by the same kName values and the same table that Register used; component type
// names stay listed.
void BattleExports::Unregister() {
    VQRUtilsExport::Remove(VQRUtilsBattleExport::kName);
    VQRUtilsExport::Remove(VQRUtilsPhysicsExport::kName);
    LuaBindings::Unregister(kExports);
}
