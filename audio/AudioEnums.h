#pragma once

// Stealing rank of a sound: when the pool is full, the highest number is taken first.
enum class AudioPriority : int { DEFAULT = 0, BATTLE_LAUNCH = 10 };

// What a sound is for. STOP_BGM silences the music while sound effects play.
enum class SoundType : int { NONE = 0, STOP_BGM = 1, UI_KEEP = 7, BATTLE_KEEP = 8, BATTLE = 9 };

// The music state the audio manager's update advances.
enum class BGMChangeState : int {
    NONE = 0,
    FADE_OUT = 1,
    EMPTY_BY_SOUND = 4,
    FADE_IN_BY_SOUND = 5,
    FADE_CHANGE_BY_BATTLE = 6,
};
