#include "battle/BattleTemplates.h"

void RegisterBattleTemplates() {
    static const bool registered = [] {
        battletemplates::RegisterRelays();
        battletemplates::RegisterCrowds();
        battletemplates::RegisterCameras();
        return true;
    }();
    (void)registered;
}
