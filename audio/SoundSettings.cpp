/*
 * Keeps the player's sound choices in memory in front of PlayerPrefs. The static functions forward
 * to the Switch and Volume objects below, which read their key on the first Get and write to the
 * store when Set brings a different value.
 */
#include "audio/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "core/VQRLog.h"
#include "engine/services/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// Switches are stored as the numbers 1 and 0 and read as on above 0.
struct Switch {
    const char* key;
    bool value = true;
    bool read = false;

    bool Get() {
        // A key the store does not hold reads as on.
        if (!read) value = PlayerPrefs::GetInt(key, 1) > 0;
        read = true;
        return value;
    }
    // Read first, so the first write compares with what the store holds.
    void Set(bool on) {
        if (Get() == on) return;
        value = on;
        PlayerPrefs::SetInt(key, on ? 1 : 0);
    }
};

struct Volume {
    const char* key;
    float value = 1;
    bool read = false;

    float Get() {
        if (!read) value = PlayerPrefs::GetFloat(key, 1.0f);
        read = true;
        return value;
    }
    void Set(float volume) {
        // Tested before the clamp, which would let such a value through; as it equals nothing, not
        // even itself, it would then be stored.
        if (std::isnan(volume)) {
            VQRLog::Warning("SoundSettings", "{0} ignores a volume that is not a number", key);
            return;
        }
        const float clamped = std::clamp(volume, 0.0f, 1.0f);
        // Compares the clamped value, so 1.5 writes nothing when the volume is already 1.
        if (Get() == clamped) return;
        value = clamped;
        PlayerPrefs::SetFloat(key, clamped);
    }
};

// Building these does not touch the store; the first Get does.
Switch musicOn{SoundSettings::kMusicOnKey};
Switch soundOn{SoundSettings::kSoundOnKey};
Volume musicVolume{SoundSettings::kMusicVolumeKey};
Volume soundVolume{SoundSettings::kSoundVolumeKey};

}  // namespace

bool SoundSettings::MusicOn() { return musicOn.Get(); }
void SoundSettings::SetMusicOn(bool on) { musicOn.Set(on); }
bool SoundSettings::SoundOn() { return soundOn.Get(); }
void SoundSettings::SetSoundOn(bool on) { soundOn.Set(on); }
float SoundSettings::MusicVolume() { return musicVolume.Get(); }
void SoundSettings::SetMusicVolume(float volume) { musicVolume.Set(volume); }
float SoundSettings::SoundVolume() { return soundVolume.Get(); }
void SoundSettings::SetSoundVolume(float volume) { soundVolume.Set(volume); }

void SoundSettings::ForgetForTests() {
    // Rebuilding from the key alone clears the read flag, so the next Get asks the store again;
    // the stored values stay.
    for (Switch* entry : {&musicOn, &soundOn}) *entry = Switch{entry->key};
    for (Volume* entry : {&musicVolume, &soundVolume}) *entry = Volume{entry->key};
}
