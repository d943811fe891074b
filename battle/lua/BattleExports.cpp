#include "battle/lua/BattleExports.h"

#include "battle/lua/AnimationCurveExport.h"
#include "battle/lua/ClothComponentsExport.h"
#include "battle/lua/ClothParticleManagerExport.h"
#include "core/lua/bind/LuaBindings.h"

namespace {

// The components before the manager, whose arrays hold them.
constexpr LuaBindings::Export kExports[] = {
    {AnimationCurveExport::kName, &AnimationCurveExport::Register},
    {ClothComponentsExport::kName, &ClothComponentsExport::Register},
    {ClothParticleManagerExport::kName, &ClothParticleManagerExport::Register},
};

}  // namespace

void BattleExports::Register() {
    ClothComponentsExport::ListComponentTypes();
    LuaBindings::Register(kExports);
}

void BattleExports::Unregister() { LuaBindings::Unregister(kExports); }
