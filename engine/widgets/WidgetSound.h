#pragma once
#include <functional>
#include <string>

namespace engine {

// The widget kit's play-sound call. The kit plays nothing itself: the audio layer sets the
// player, and until it does a sound request is dropped.
class WidgetSound {
public:
    using Player = std::function<void(const std::string& clipName, float volume, float pitch)>;

    static void SetPlayer(Player player) { player_() = std::move(player); }
    // False when no player is set or the name is empty.
    static bool Play(const std::string& clipName, float volume, float pitch) {
        if (clipName.empty() || !player_()) return false;
        player_()(clipName, volume, pitch);
        return true;
    }

private:
    static Player& player_() {
        static Player player;
        return player;
    }
};

}  // namespace engine
