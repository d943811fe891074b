#include "app/SubsystemWiring.h"

#include "battle/lua/BattleExports.h"

void WireBattle(StartupHooks&) { BattleExports::Register(); }
