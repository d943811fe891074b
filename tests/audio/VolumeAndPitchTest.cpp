/*
 * Covers how loud and how fast sounds play and how the player's audio settings are kept. The
 * volume and pitch tests play a track or an effect through the manager and read the resulting
 * source. The settings tests move between PlayerPrefs, which stores the values, and SoundSettings,
 * which keeps what was read in memory for AudioManager. ForgetForTests empties that memory, while
 * resetting the manager does not.
 */
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/services/PlayerPrefs.h"
#include "tests/support/AudioFixture.h"

namespace {

using audiofixture::AudioTest;
using audiofixture::kHit;
using audiofixture::kLong;
using audiofixture::kTrackA;

// The stored settings, the system volumes and the sound's own volume multiply.
struct VolumeCase {
    std::string name;
    float musicSetting, soundSetting, systemMusic, systemSfx;
    float trackVolume, sfxVolume;
    // Leaves out the system volume only; the stored sound setting still counts.
    bool ignoreSystem;
    float music, sfx;
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class EffectiveVolume : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectiveVolume, MultipliesTheSettingTheSystemVolumeAndTheSoundsOwn) {
    const VolumeCase& c = GetParam();
    manager().StoreMusicVolume(c.musicSetting);
    manager().StoreSoundVolume(c.soundSetting);
    manager().SetSystemVolume(c.systemMusic, 1);
    manager().SetSoundVolume(c.systemSfx);
    manager().PlayBGM(kTrackA, true, false, c.trackVolume);
    const auto info = manager().GetEmptyAudioInfo();
    info->Path = kHit;
    info->Volume = c.sfxVolume;
    info->IgnoreSysVolume = c.ignoreSystem;
    manager().PlaySFX(info);
    EXPECT_FLOAT_EQ(Channel(manager().bgmIndex())->volume(), c.music);
    EXPECT_FLOAT_EQ(info->Au->volume(), c.sfx);
}

// In SystemVolumes the music is 1 * 0.5 * 0.8 = 0.4 and the effect 1 * 0.5 * 0.6 = 0.3.
// IgnoringTheSystemVolume gives 0.5 * 0.8 = 0.4, where the system volume of 0.25 would have made
// it 0.1.
INSTANTIATE_TEST_SUITE_P(
    Settings, EffectiveVolume,
    ::testing::Values(VolumeCase{"Defaults", 1, 1, 1, 1, 0.7f, 1, false, 0.7f, 1},
                      VolumeCase{"HalfMusicSetting", 0.5f, 1, 1, 1, 0.8f, 1, false, 0.4f, 1},
                      VolumeCase{"SystemVolumes", 1, 1, 0.5f, 0.5f, 0.8f, 0.6f, false, 0.4f, 0.3f},
                      VolumeCase{"SoundSettingAndSystem", 1, 0.5f, 1, 0.5f, 0.7f, 0.8f, false, 0.7f, 0.2f},
                      VolumeCase{"IgnoringTheSystemVolume", 1, 0.5f, 1, 0.25f, 0.7f, 0.8f, true, 0.7f, 0.4f},
                      VolumeCase{"SettingsOff", 0, 0, 1, 1, 0.7f, 1, false, 0, 0}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

TEST_F(AudioTest, AMusicSettingOfHalfPlaysATrackAtHalfItsVolumeAndFollowsItsVolume) {
    manager().StoreMusicVolume(0.5f);
    manager().PlayBGM(kTrackA, true, false, 0.8f);
    EXPECT_FLOAT_EQ(Channel(1)->volume(), 0.4f);
    // Replaces the track's own 0.8, not the product: 0.5 * 0.6 = 0.3. The later setting of 1 then
    // works on the 0.6.
    manager().SetBGMVolume(0.6f);
    EXPECT_FLOAT_EQ(Channel(1)->volume(), 0.3f);
    manager().StoreMusicVolume(1);
    EXPECT_FLOAT_EQ(Channel(1)->volume(), 0.6f) << "a new setting reaches the playing track";
}

TEST_F(AudioTest, BattleSpeedAndTimeScaleSetThePitchOfSoundsInUse) {
    const auto info = manager().GetEmptyAudioInfo();
    info->Path = kLong;
    info->Pitch = 1.5f;
    manager().PlaySFX(info);
    manager().PlayBGM(kTrackA);
    manager().setBattleAudioSpeed(1.0005f);
    EXPECT_FLOAT_EQ(info->Au->pitch(), 1.5f) << "a change within 0.001 is ignored";
    // Applied at once to the sound in use: 1.5 * 2 = 3, so one frame of 0.02 s moves the clip by
    // 0.06 s.
    manager().setBattleAudioSpeed(2);
    EXPECT_FLOAT_EQ(info->Au->pitch(), 3);
    Frames(1);
    EXPECT_FLOAT_EQ(info->Au->time(), 0.06f) << "the source plays at its pitch";
    // The change is picked up on the next update, which sets 1.5 * 0.5 = 0.75 and drops the battle
    // speed of 2 from the product.
    engine::Time::setTimeScale(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(info->Au->pitch(), 0.75f) << "the time scale applies with the sound's own pitch";
    // The speed is already 2, so the call is ignored and does not bring the factor back. A real
    // change to 3 does, together with the time scale: 1.5 * 3 * 0.5 = 2.25.
    manager().setBattleAudioSpeed(2);
    EXPECT_FLOAT_EQ(info->Au->pitch(), 0.75f);
    manager().setBattleAudioSpeed(3);
    EXPECT_FLOAT_EQ(info->Au->pitch(), 2.25f);
    EXPECT_FLOAT_EQ(Channel(1)->pitch(), 1) << "music keeps its pitch";
    // Speed 3 and scale 0.5 are both in force here, yet the start uses neither.
    const auto later = manager().GetEmptyAudioInfo();
    later->Path = kHit;
    manager().PlaySFX(later);
    EXPECT_FLOAT_EQ(later->Au->pitch(), 1) << "a new sound starts at its own pitch";
}

TEST_F(AudioTest, TheBaseListenerIsTheOneOnTheAppObject) {
    manager().EnableBaseListener(false);
    EXPECT_FALSE(listener->enabled());
    manager().EnableBaseListener(true);
    EXPECT_TRUE(listener->enabled());
}

// A choice written in a fresh process, before anything read the setting, is compared with the
// stored value: whatever the store held, the store ends up with the choice.
struct SettingCase {
    std::string name;
    const char* key;
    bool isSwitch;
    float initial;  // switches: 1 or 0
    std::function<void(AudioManager&)> write;
    float stored;
};

void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class StoredSetting : public AudioTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(StoredSetting, TheFirstChoiceIsStoredEvenBeforeAnyRead) {
    const SettingCase& c = GetParam();
    if (c.isSwitch) {
        engine::PlayerPrefs::SetInt(c.key, static_cast<int>(c.initial));
    } else {
        engine::PlayerPrefs::SetFloat(c.key, c.initial);
    }
    // Comes after the store is filled and before the write, so the write is the first to meet the
    // stored value.
    SoundSettings::ForgetForTests();
    c.write(manager());
    if (c.isSwitch) {
        // The fallback of -1 matches no expected value, so a lost key fails the test.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), static_cast<int>(c.stored));
    } else {
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(c.key, -1), c.stored);
    }
}

const char* const kSoundOn = SoundSettings::kSoundOnKey;
const char* const kMusicOn = SoundSettings::kMusicOnKey;
const char* const kMusicVolume = SoundSettings::kMusicVolumeKey;
const char* const kSoundVolume = SoundSettings::kSoundVolumeKey;

// Each initial value differs from the expected one, so a skipped write shows. SoundBackOn stores 0
// and then chooses on: comparing with an assumed default of on would find no change and leave the
// 0. Volumes are clamped to 0..1, so 1.5 becomes 1 and -2 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Writes, StoredSetting,
    ::testing::Values(
        SettingCase{"SoundOff", kSoundOn, true, 1, [](AudioManager& m) { m.StoreSoundOn(false); }, 0},
        SettingCase{"SoundBackOn", kSoundOn, true, 0, [](AudioManager& m) { m.StoreSoundOn(true); }, 1},
        SettingCase{"MusicOff", kMusicOn, true, 1, [](AudioManager& m) { m.StoreMusicOn(false); }, 0},
        SettingCase{"MusicBackOn", kMusicOn, true, 0, [](AudioManager& m) { m.StoreMusicOn(true); }, 1},
        SettingCase{"MusicVolumeZero", kMusicVolume, false, 1, [](AudioManager& m) { m.StoreMusicVolume(0); }, 0},
        SettingCase{"SoundVolumeZero", kSoundVolume, false, 1, [](AudioManager& m) { m.StoreSoundVolume(0); }, 0},
        SettingCase{"SoundVolumeBackToFull", kSoundVolume, false, 0.3f, [](AudioManager& m) { m.StoreSoundVolume(1); }, 1},
        SettingCase{"MusicVolumeAboveOneIsOne", kMusicVolume, false, 0.5f, [](AudioManager& m) { m.StoreMusicVolume(1.5f); }, 1},
        SettingCase{"SoundVolumeBelowZeroIsZero", kSoundVolume, false, 0.5f, [](AudioManager& m) { m.StoreSoundVolume(-2); }, 0}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

TEST_F(AudioTest, SettingsAreReadOnceAndSurviveTheManagersReset) {
    engine::PlayerPrefs::SetInt(SoundSettings::kSoundOnKey, 0);
    engine::PlayerPrefs::SetFloat(SoundSettings::kMusicVolumeKey, 0.25f);
    SoundSettings::ForgetForTests();
    EXPECT_FALSE(manager().SoundOn());
    EXPECT_FLOAT_EQ(manager().MusicVolume(), 0.25f);
    manager().StoreMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(manager().MusicVolume(), 1);
    AudioManager::Reset();
    // Changes the store behind the values in memory: 0.1 would come back if the new manager read
    // the setting again.
    engine::PlayerPrefs::SetFloat(SoundSettings::kMusicVolumeKey, 0.1f);
    EXPECT_FLOAT_EQ(manager().MusicVolume(), 1) << "kept in memory, not read again";
    EXPECT_FALSE(manager().SoundOn());
    // A NaN compares false with both bounds, so it can slip through a plain range check; the old
    // value of 1 has to stay.
    manager().StoreSoundVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(manager().SoundVolume(), 1) << "not a number changes nothing";
}

}  // namespace
