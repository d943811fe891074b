#include "battle/BattleTemplates.h"

void RegisterBattleTemplates() {
    static const bool registered = [] {
        battletemplates::RegisterRelays();
        battletemplates::RegisterMarkers();
        return true;
    }();
    (void)registered;
}
