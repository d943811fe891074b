#pragma once

// The player's four sound choices, in the device's stored settings. Each is read from the store
// the first time it is needed and kept from then on, for the whole process: they outlive the
// audio manager. A write stores the value only when it differs from the stored one.
class SoundSettings {
public:
    static constexpr const char* kMusicOnKey = "Sarvo.IsMusicOn";
    static constexpr const char* kSoundOnKey = "Sarvo.IsSoundOn";
    static constexpr const char* kMusicVolumeKey = "Sarvo.Music.Volume";
    static constexpr const char* kSoundVolumeKey = "Sarvo.Sound.Volume";

    static bool MusicOn();
    static void SetMusicOn(bool on);
    static bool SoundOn();
    static void SetSoundOn(bool on);
    // Volumes are stored clamped to 0..1; a value that is not a number changes nothing.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);

    // Forgets the kept values, as a new process would.
    static void ForgetForTests();
};
