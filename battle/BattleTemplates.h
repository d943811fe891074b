#pragma once

// Registers the battle components that object templates carry, with their fields (the
// components' own field names). Safe to call more than once.
void RegisterBattleTemplates();

namespace battletemplates {
void RegisterRelays();
void RegisterMarkers();
void RegisterCrowds();
void RegisterCameras();
}  // namespace battletemplates
