/*
 * Drives the audio manager from Lua and checks the outcome from both sides. Each Run executes a
 * script against the bound exports; what the script leaves in global variables is read back with
 * Global, while the fixture's C++ accessors look at the sources, channels and clip reference
 * counts behind it. The one test is a single story in two scripts: the first starts music and an
 * effect, frames are stepped until the music has changed over, and the second pauses, replays and
 * stops the effect the first left playing. Its parts therefore depend on their order.
 */
#include <string>

#include "audio/lua/AudioExports.h"
#include "tests/support/AudioFixture.h"
#include "tests/support/BoundScripts.h"

namespace {

using audiofixture::kHit;
using audiofixture::kTrackA;
using audiofixture::kTrackB;

// A real interpreter with the audio exports beside the core's and the resources', as the Lua
// host binds them, over the audio world.
class AudioManagerLua : public audiofixture::AudioTest {
protected:
    // The audio world comes up first, then the exports are registered, then the interpreter
    // starts. TearDown undoes the three in reverse, so the interpreter stops while the exports and
    // the world still exist.
    void SetUp() override {
        AudioTest::SetUp();
        AudioExports::Register();
        scripts.Start();
    }
    void TearDown() override {
        scripts.Stop();
        AudioExports::Unregister();
        AudioTest::TearDown();
    }
    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }

    luatest::BoundScripts scripts;
};

TEST_F(AudioManagerLua, ScriptsPlayMusicAndAnEffectThroughTheExports) {
    // The info, handle and result names are assigned without local: a Lua local ends with its
    // chunk, while Global and the second script need these afterwards.
    ASSERT_TRUE(Run(R"(
        local manager = AudioManager.Instance
        manager:PlayBGM("music/bgm/a")
        manager:PlayBGM("music/bgm/b", true, false, 0.5)
        info = manager:GetEmptyAudioInfo()
        info.Path = "sound/ui/hit"
        info.Volume = 0.5
        info.Priority = AudioPriority.BATTLE_LAUNCH
        info.Type = SoundType.NONE
        info.DelaySecond = nil
        info.Position = {x = 1, y = 2, z = 3}
        local hero = GameObject.New("Hero")
        hero:SetLocalPosition(4, 5, 6)
        info.PlayObj = hero.transform
        followed = info.PlayObj == hero.transform
        handle = manager:PlaySFX(info)
        again = manager:PlaySFX(manager:GetEmptyAudioInfo())
        effect = { info.index, info.refTimes, tostring(info.Au.isPlaying), info.Au.clip.name, info.Au.clip.length,
                   info.PanLevel, info.Priority }
        manager.MusicVolume = 1.5
        settings = { tostring(manager.MusicOn), tostring(manager.SoundOn), manager.MusicVolume, manager.SoundVolume }
        fresh = ClipInfo.New()
        fresh.Volume = 0.25
        fresh.Path = "x"
        fresh:Clear()
        cleared = { fresh.index, fresh.Volume, fresh.Path, fresh.Clip == nil, fresh.Position == nil }
    )")) << (scripts.recorder.reports.empty() ? "" : scripts.recorder.reports.back().message);
    EXPECT_EQ(scripts.Global<int>("handle"), 1);
    EXPECT_EQ(scripts.Global<int>("again"), -1) << "a record with neither clip nor path";
    // Lua's table.concat accepts only strings and numbers, so booleans have to pass through
    // tostring before they are joined.
    ASSERT_TRUE(Run("effectText = table.concat(effect, ',') settingsText = table.concat(settings, ',') "
                    "clearedText = table.concat({ cleared[1], cleared[2], '[' .. cleared[3] .. ']', "
                    "tostring(cleared[4]), tostring(cleared[5]) }, ',')"));
    EXPECT_EQ(scripts.Global<std::string>("effectText"), "0,1,true,hit,1,1,10");
    // The script set MusicVolume to 1.5 and reads back 1: the volume is capped at 1.
    EXPECT_EQ(scripts.Global<std::string>("settingsText"), "true,true,1,1");
    EXPECT_EQ(scripts.Global<std::string>("clearedText"), "-1,1,[],true,true");
    EXPECT_FLOAT_EQ(SlotSource(0)->volume(), 0.5f);
    EXPECT_EQ(scripts.Global<bool>("followed"), true);
    EXPECT_EQ(SlotSource(0)->transform()->position(), (engine::Vector3{4, 5, 6})) << "the object wins over the position";
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_OUT);
    EXPECT_FLOAT_EQ(Channel(0)->volume(), 0.5f);
    EXPECT_EQ(RefsOf(kHit), 1);

    // Enough frames for the fade to finish; only then does the first track lose its reference and
    // the second hold one.
    Frames(52);
    EXPECT_EQ(RefsOf(kTrackA), 0) << "handed over";
    EXPECT_EQ(RefsOf(kTrackB), 1);
    ASSERT_TRUE(Run(R"(
        local manager = AudioManager.Instance
        manager:PauseSFX(info, handle)
        paused = info.IsPause
        manager:PlaySFX(info, handle)
        AudioManager.StopSFX(manager, info, handle, false)
        stopped = not info.Au.isPlaying
        manager:StopSFX(-1)
        local second = manager:GetEmptyAudioInfo()
        second.Path = "sound/ui/long"
        manager:StopSFX(second, manager:PlaySFX(second))
        fading = second.Au.isPlaying
        manager.SoundOn = false
        none = manager:GetEmptyAudioInfo() == nil
        manager:PlayBGM("")
    )"));
    EXPECT_EQ(scripts.Global<bool>("paused"), true);
    EXPECT_EQ(scripts.Global<bool>("stopped"), true);
    EXPECT_EQ(scripts.Global<bool>("fading"), true) << "a stop fades out unless told not to";
    // With SoundOn false the manager hands out no record, so a script has to expect nil here.
    EXPECT_EQ(scripts.Global<bool>("none"), true);
    EXPECT_EQ(manager().bgmChangeState(), BGMChangeState::FADE_OUT);
    Frames(2);
    EXPECT_EQ(RefsOf(kHit), 0);
}

}  // namespace
