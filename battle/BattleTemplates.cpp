/*
 * Runs the four groups of template registrations once, inside a static initializer that later
 * calls find already done.
 */
#include "battle/BattleTemplates.h"

void RegisterBattleTemplates() {
    static const bool registered = [] {
        battletemplates::RegisterRelays();
        battletemplates::RegisterMarkers();
        battletemplates::RegisterCrowds();
        battletemplates::RegisterCameras();
        return true;
    }();
    (void)registered;
}
