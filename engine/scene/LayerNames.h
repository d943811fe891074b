#pragma once

namespace engine {

// Layers of the game's project settings that the framework places objects on by name.
struct LayerNames {
    static constexpr int kUI = 5;          // "UI", the engine's own
    static constexpr int kLoadingUI = 8;   // "LoadingUI"
    static constexpr int kPostUI = 9;      // "PostUI"
};

}  // namespace engine
