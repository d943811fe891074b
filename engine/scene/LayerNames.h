#pragma once
#include <string>
#include <string_view>

namespace engine {

// The project's layer names. The engine's own come first; the game's ("Player", "Scene",
// "BattleUlt", "GlobalProjectorLayer", "LoadingUI", "PostUI", "Ground",
// "PlayerNoShadow") are its project settings, which
// this stand-in carries.
namespace LayerMask {
// -1 for a name no layer has.
int NameToLayer(std::string_view name);
// The mask bit of the named layer; 0 for a name no layer has.
int GetMask(std::string_view name);
// Empty for an unnamed layer.
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string name);
}  // namespace LayerMask

}  // namespace engine
