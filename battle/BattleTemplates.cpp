#include "battle/BattleTemplates.h"

void RegisterBattleTemplates() {
    static const bool registered = [] {
        battletemplates::RegisterRelays();
        return true;
    }();
    (void)registered;
}
