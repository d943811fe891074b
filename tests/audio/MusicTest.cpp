/*
 * Drives the two music channels through hand-overs, stops, interruptions by sounds and volume
 * ramps, and checks volume, state and clip references at chosen frames. A new track goes to one
 * channel while the old one fades on the other, and the manager's state tells which kind of change
 * is running. Frames last 20 ms, and a fade's first step counts as time zero, so a one-second fade
 * needs 51 frames. That extra frame explains the odd durations, such as 1.02 s, in the tests.
 */
#include <functional>
#include <string>

#include "engine/services/PlayerPrefs.h"
#include "tests/support/AudioFixture.h"

namespace {

using audiofixture::AudioTest;
using audiofixture::kLong;
using audiofixture::kStop;
using audiofixture::kTrackA;
using audiofixture::kTrackB;
using audiofixture::kTrackC;

class Music : public AudioTest {
protected:
    // The channel that holds the track, or -1.
    int ChannelOf(const std::string& path) {
        // An emptied channel has an empty path, so a track that has finished fading is no longer
        // found.
        for (int channel = 0; channel < 2; ++channel)
            if (manager().bgmSource(channel)->Path == path) return channel;
        return -1;
    }
    engine::AudioSource* SourceOf(const std::string& path) {
        const int channel = ChannelOf(path);
        return channel < 0 ? nullptr : Channel(channel);
    }
    // Rounds to the nearest whole frame; plain truncation could lose one when the float division
    // falls just short.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames while the condition holds, at most ten seconds of them; how many ran.
    int FramesWhile(const std::function<bool()>& condition) {
        int frames = 0;
        // The limit keeps a state that does not end from hanging the test; the count then fails
        // the caller's check.
        for (; condition() && frames < 500; ++frames) Frames(1);
        return frames;
    }
};

TEST_F(Music, ANewTrackHandsOverWhileTheOldOneFadesOutOverOneSecond) {
    manager().PlayBGM(kTrackA);
    // Starting a track switches to the other channel, so the first one plays on channel 1 and the
    // next on channel 0.
    EXPECT_EQ(manager().bgmIndex(), 1);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE);
    EXPECT_TRUE(Channel(1)->isPlaying());
    EXPECT_TRUE(Channel(1)->loop());
    EXPECT_FLOAT_EQ(Channel(1)->volume(), 0.7f);
    EXPECT_FLOAT_EQ(Channel(1)->spatialBlend(), 0);
    Seconds(2);

    manager().PlayBGM(kTrackB);
    EXPECT_EQ(manager().bgmIndex(), 0);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_OUT);
    EXPECT_TRUE(Channel(0)->isPlaying());
    EXPECT_FLOAT_EQ(Channel(0)->volume(), 0.7f);
    EXPECT_FLOAT_EQ(Channel(0)->time(), 0);
    Seconds(0.5f);
    EXPECT_NEAR(Channel(1)->volume(), 0.7f * 0.52f, 1e-3) << "a linear fade: 0.48 s passed at the last step";
    EXPECT_TRUE(Channel(1)->isPlaying());
    EXPECT_EQ(RefsOf(kTrackA), 1);
    // 25 frames have run and 26 are left, which makes the 51 of a full fade.
    EXPECT_NEAR(FramesWhile([&] { return manager().bgmChangeState() == BGMChangeState::FADE_OUT; }), 26, 1);
    EXPECT_FALSE(Channel(1)->isPlaying());
    EXPECT_EQ(Channel(1)->clip(), nullptr);
    EXPECT_EQ(manager().bgmSource(1)->Path, "");
    // The reference is held through the whole fade and given back when the channel is emptied.
    EXPECT_EQ(RefsOf(kTrackA), 0);
    EXPECT_EQ(RefsOf(kTrackB), 1);
    EXPECT_FLOAT_EQ(Channel(0)->volume(), 0.7f);
}

TEST_F(Music, TheSameTrackChangesNothingWhilePlayingAndStartsAgainOnceEnded) {
    manager().PlayBGM(kTrackA, false);
    Seconds(1);
    // An unchanged play position shows that the repeated request did not restart the track.
    const float played = Channel(1)->time();
    manager().PlayBGM(kTrackA, false);
    EXPECT_FLOAT_EQ(Channel(1)->time(), played);
    EXPECT_EQ(RefsOf(kTrackA), 1);
    // Places the track less than one frame before its end, so the next frame finishes it without
    // playing it in full.
    Channel(1)->setTime(59.99f);
    Frames(1);
    ASSERT_FALSE(Channel(1)->isPlaying());
    manager().PlayBGM(kTrackA, false);
    EXPECT_TRUE(Channel(1)->isPlaying());
    EXPECT_EQ(manager().bgmIndex(), 1);
    EXPECT_EQ(RefsOf(kTrackA), 1);
}

// The stop path ends after emptying the channel: no load of an empty path starts.
TEST_F(Music, AnEmptyPathFadesTheTrackOutAndTheNextTrackTakesTheEmptiedChannel) {
    manager().PlayBGM(kTrackA);
    manager().PlayBGM("");
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_OUT);
    // Stopping switches channels as a new track would: channel 0 is current but empty while the
    // old track fades on channel 1.
    EXPECT_EQ(manager().bgmIndex(), 0);
    EXPECT_EQ(AbstractLoader::GetCacheLoader<AssetLoader>("", &engine::AssetType::AudioClip), nullptr);
    Seconds(0.5f);
    manager().PlayBGM(kTrackB);
    EXPECT_EQ(ChannelOf(kTrackB), 0) << "the emptied channel";
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_OUT);
    // "a" goes on fading on its own clock: it ends one second after the stop, not after "b".
    Seconds(0.52f);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE);
    EXPECT_EQ(RefsOf(kTrackA), 0);
    EXPECT_TRUE(Channel(0)->isPlaying());
}

TEST_F(Music, StoppingDuringAFadeFadesThePlayingTrackFromTheStart) {
    manager().PlayBGM(kTrackA);
    manager().PlayBGM(kTrackB);
    Seconds(0.6f);
    manager().PlayBGM("");
    EXPECT_EQ(RefsOf(kTrackA), 0) << "the track that was fading is cut off and given back";
    Frames(1);
    // The first step of the new fade still gives full volume, so the earlier 0.6 s do not count
    // towards it.
    EXPECT_NEAR(SourceOf(kTrackB)->volume(), 0.7f, 1e-4);
    Seconds(0.5f);
    // After 26 frames 0.5 s of the fade have passed, which leaves half of 0.7.
    EXPECT_NEAR(SourceOf(kTrackB)->volume(), 0.7f * 0.5f, 1e-3);
    Seconds(0.5f);
    EXPECT_EQ(RefsOf(kTrackB), 0);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE);
}

TEST_F(Music, ATrackCutOffByANewOneDuringTheFadeGivesItsReferenceBack) {
    manager().PlayBGM(kTrackA);
    manager().PlayBGM(kTrackB);
    Seconds(0.2f);
    manager().PlayBGM(kTrackC);
    // Both channels are in use, so the newest track replaces the one before it and leaves the
    // older fade alone.
    EXPECT_EQ(ChannelOf(kTrackC), 0) << "during a fade the current channel takes the new track";
    EXPECT_EQ(RefsOf(kTrackB), 0);
    EXPECT_EQ(RefsOf(kTrackC), 1);
    // With the 0.2 s before it this makes 1.02 s, just enough for a fade that was not restarted.
    Seconds(0.82f);
    EXPECT_EQ(RefsOf(kTrackA), 0) << "the fade of a kept its clock";
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE);
}

TEST_F(Music, AMusicStoppingSoundSilencesTheMusicUntilHalfASecondAfterTheLastSound) {
    manager().PlayBGM(kTrackA);
    Frames(1);
    const auto played = Play(kStop, 0, SoundType::STOP_BGM);
    ASSERT_GT(played.handle, 0);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::EMPTY_BY_SOUND);
    Frames(1);
    // The mute is applied by the update and not by the call that plays the sound, hence the frame
    // in between.
    EXPECT_FLOAT_EQ(SourceOf(kTrackA)->volume(), 0);
    EXPECT_TRUE(SourceOf(kTrackA)->isPlaying()) << "the music runs on, silent";
    const int soundFrames = FramesWhile([&] { return played.info->Au->isPlaying(); });
    // Two seconds are 100 frames, and one of them has already run.
    EXPECT_NEAR(soundFrames, 99, 1) << "the two-second sound";
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::EMPTY_BY_SOUND);
    EXPECT_FLOAT_EQ(SourceOf(kTrackA)->volume(), 0);
    const int quietFrames = FramesWhile([&] { return manager().bgmChangeState() == BGMChangeState::EMPTY_BY_SOUND; });
    EXPECT_NEAR(quietFrames, 26, 1) << "half a second after the sweep saw the sound end";
    Frames(75);
    // 75 frames are 1.5 s, half of the three-second rise, so the volume is near half of 0.7.
    EXPECT_NEAR(SourceOf(kTrackA)->volume(), 0.7f * 0.5f, 0.01f);
    const int risingFrames = FramesWhile([&] { return manager().bgmChangeState() == BGMChangeState::FADE_IN_BY_SOUND; });
    EXPECT_NEAR(75 + risingFrames, 150, 1) << "three seconds to full volume";
    EXPECT_FLOAT_EQ(SourceOf(kTrackA)->volume(), 0.7f);
}

TEST_F(Music, AnotherSoundKeepsTheMusicSilentLonger) {
    manager().PlayBGM(kTrackA);
    Play(kStop, 0, SoundType::STOP_BGM);
    Seconds(1.5f);
    const auto later = Play(kLong);
    // By now, 4.5 s in, the two-second sound is over, and the long one alone keeps the music
    // silent.
    Seconds(3);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::EMPTY_BY_SOUND);
    manager().StopSFX(later.info, later.handle, false);
    // Slightly more than the half second of quiet that must pass before the music rises.
    Seconds(0.6f);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_IN_BY_SOUND);
}

TEST_F(Music, TheMusicSwitchOffStopsBothChannelsAndBlocksNewTracksUnlessForced) {
    EXPECT_TRUE(manager().MusicOn());
    manager().PlayBGM(kTrackA);
    manager().PlayBGM(kTrackB);
    manager().StoreMusicOn(false);
    EXPECT_FALSE(manager().MusicOn());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSettings::kMusicOnKey, 1), 0);
    // The switch is turned off in the middle of a hand-over, so the fading channel has to be
    // silenced as well as the current one.
    for (int channel : {0, 1}) {
        EXPECT_FALSE(Channel(channel)->isPlaying());
        EXPECT_EQ(Channel(channel)->clip(), nullptr);
    }
    EXPECT_EQ(manager().bgmSource(0)->Path, kTrackB) << "the paths stay";
    manager().PlayBGM(kTrackC);
    EXPECT_EQ(ChannelOf(kTrackC), -1);
    EXPECT_EQ(RefsOf(kTrackC), 0);
    // The third argument forces the track to play although the switch is off.
    manager().PlayBGM(kTrackC, true, true);
    EXPECT_NE(SourceOf(kTrackC), nullptr);
    EXPECT_TRUE(SourceOf(kTrackC)->isPlaying());
}

TEST_F(Music, WithMusicOffATrackIsGivenBackInsteadOfPlayed) {
    manager().PlayBGM(kTrackA);
    // Changes the setting without stopping anything, so it is the next request that finds the
    // music off and clears the playing track.
    SoundSettings::SetMusicOn(false);
    manager().PlayBGM(kTrackB);
    EXPECT_EQ(Channel(1)->clip(), nullptr);
    EXPECT_EQ(RefsOf(kTrackA), 0);
    EXPECT_EQ(RefsOf(kTrackB), 0);
}

TEST_F(Music, ASystemMusicVolumeChangeRampsOverOneSecond) {
    manager().PlayBGM(kTrackA);
    manager().SetSystemVolume(0.5f, 1);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_CHANGE_BY_BATTLE);
    Seconds(0.5f);
    // The factor falls from 1 to 0.5. With 0.48 s passed it is 0.5 + 0.5 * 0.52 = 0.76, which
    // gives a volume of 0.532.
    EXPECT_NEAR(SourceOf(kTrackA)->volume(), 0.7f * (0.5f + 0.5f * 0.52f), 1e-3);
    EXPECT_NEAR(FramesWhile([&] { return manager().bgmChangeState() == BGMChangeState::FADE_CHANGE_BY_BATTLE; }), 26, 1);
    EXPECT_FLOAT_EQ(SourceOf(kTrackA)->volume(), 0.35f);
    manager().SetSystemVolume(0.5f, 1);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE) << "no change, no ramp";
}

// The sound-effect ramp runs in every update, also while the music state rests.
TEST_F(Music, ASystemSoundVolumeChangeRampsPlayingSoundsOverOneSecond) {
    const auto played = Play(kLong, 0, SoundType::NONE, 0.8f);
    const auto ignoring = manager().GetEmptyAudioInfo();
    ignoring->Path = kLong;
    ignoring->Volume = 0.8f;
    ignoring->IgnoreSysVolume = true;
    // The same clip is played a second time below, and these frames keep the repeat filter from
    // refusing it.
    Frames(4);
    manager().PlaySFX(ignoring);
    manager().SetSystemVolume(1, 0.5f);
    // The music volume stays at 1, so just the sound ramp runs and the music state does not
    // change.
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE);
    Seconds(0.5f);
    EXPECT_NEAR(played.info->Au->volume(), 0.8f * (0.5f + 0.5f * 0.52f), 1e-3);
    EXPECT_FLOAT_EQ(ignoring->Au->volume(), 0.8f);
    Seconds(0.6f);
    // The sound's own volume of 0.8 times the system volume of 0.5; the sound that ignores the
    // system volume stays at 0.8.
    EXPECT_FLOAT_EQ(played.info->Au->volume(), 0.4f);
    EXPECT_FLOAT_EQ(ignoring->Au->volume(), 0.8f);
    EXPECT_FLOAT_EQ(Play(audiofixture::kHit).info->Au->volume(), 0.5f) << "new sounds use the new volume";
}

TEST_F(Music, SetBGMVolumeChangesTheTrackVolumeOfTheCurrentChannel) {
    manager().PlayBGM(kTrackA, true, false, 0.8f);
    manager().SetBGMVolume(0.6f);
    EXPECT_FLOAT_EQ(manager().bgmSource(1)->Volume, 0.6f);
    EXPECT_FLOAT_EQ(Channel(1)->volume(), 0.6f);
    manager().PlayBGM("");
    // After the stop the current channel is the empty one, while the old track still fades on the
    // other.
    const ClipInfo& emptied = *manager().bgmSource(manager().bgmIndex());
    const float before = emptied.Volume;
    manager().SetBGMVolume(0.2f);
    EXPECT_FLOAT_EQ(emptied.Volume, before) << "an empty channel keeps its volume";
}

TEST_F(Music, NothingAdvancesWithoutFocus) {
    manager().PlayBGM(kTrackA);
    manager().PlayBGM(kTrackB);
    engine::Application::SetFocused(false);
    Seconds(2);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_OUT);
    // The fade clock stands still without focus, so the fade has lost none of its second when
    // focus returns.
    EXPECT_FLOAT_EQ(manager().fadeTime(), 0);
    engine::Application::SetFocused(true);
    // The full 51 frames are needed here, because the two seconds without focus counted for
    // nothing.
    Seconds(1.02f);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::NONE);
}

}  // namespace
