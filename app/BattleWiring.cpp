/*
 * Registers the battle templates and the battle script exports, and fills no hook.
 */
#include "app/SubsystemWiring.h"

#include "battle/BattleTemplates.h"
#include "battle/lua/BattleExports.h"

void WireBattle(StartupHooks&) {
    RegisterBattleTemplates();
    BattleExports::Register();
}
