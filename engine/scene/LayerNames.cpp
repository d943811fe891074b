/*
 * Keeps one table of 32 layer names and converts between a name, its index and its mask bit; a
 * renamed layer shows in later lookups.
 */
#include "engine/scene/LayerNames.h"

#include <array>

namespace engine::LayerMask {
namespace {

std::array<std::string, 32>& names() {
    static std::array<std::string, 32> layers = [] {
        std::array<std::string, 32> table;
        table[0] = "Default";
        table[1] = "TransparentFX";
        table[2] = "Ignore Raycast";
        table[4] = "Water";
        table[5] = "UI";
        table[8] = "Player";
        table[9] = "Scene";
        table[10] = "BattleUlt";
        table[11] = "GlobalProjectorLayer";
        table[12] = "LoadingUI";
        table[13] = "PostUI";
        table[14] = "Ground";
        table[15] = "PlayerNoShadow";
        return table;
    }();
    return layers;
}

}  // namespace

int NameToLayer(std::string_view name) {
    const auto& layers = names();
    for (size_t i = 0; i < layers.size(); ++i) {
        // Unnamed layers hold empty strings, so without the first test an empty name would match
        // slot 3 of the initial table.
        if (!name.empty() && layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int GetMask(std::string_view name) {
    const int layer = NameToLayer(name);
    // "UI" is layer 5, so its mask is 1 << 5 = 32. The -1 of an unknown name must not reach the
    // shift.
    return layer < 0 ? 0 : 1 << layer;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return names()[layer];
}

void SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

}  // namespace engine::LayerMask
