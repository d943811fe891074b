#pragma once
#include <functional>
#include <memory>

#include "engine/bundle/Asset.h"

namespace engine {

// The widget kit's play-sound call. The kit plays nothing itself: the audio layer sets the
// player, and until it does a sound request is dropped.
class WidgetSound {
public:
    using Player = std::function<void(const std::shared_ptr<Asset>& clip, float volume, float pitch)>;

    static void SetPlayer(Player player) { player_() = std::move(player); }
    // False when no player is set or there is no clip.
    static bool Play(const std::shared_ptr<Asset>& clip, float volume, float pitch) {
        if (!clip || !player_()) return false;
        player_()(clip, volume, pitch);
        return true;
    }

private:
    static Player& player_() {
        static Player player;
        return player;
    }
};

}  // namespace engine
