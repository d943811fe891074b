/*
 * Follows the reference counts of sound and music clips through the audio manager, to prove that
 * each clip taken is given back. One test repeats a mix of plays, steals and music changes and
 * compares the counts at each point, so a leak of one reference would add up over the cycles.
 * Another resets the resource module under playing audio. The last fixture removes a bundle from
 * the disk and offers it from a local server, so that the first play has to fetch it.
 */
#include <nlohmann/json.hpp>

#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/ResManager.h"
#include "tests/support/AudioFixture.h"
#include "tests/support/DownloadFixture.h"

namespace {

using audiofixture::AudioTest;
using audiofixture::kClick;
using audiofixture::kHit;
using audiofixture::kLong;
using audiofixture::kTrackA;
using audiofixture::kTrackB;
using audiofixture::kTrackC;

// Every path that takes a clip gives it back: after any mix of plays, filtered plays, steals,
// fades and music hand-overs, each clip holds one reference per slot or channel sounding it.
TEST_F(AudioTest, ReferencesBalanceAcrossPlayFilterStealAndHandOverCycles) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        const auto kept = Play(kLong);
        // The same clip asked for again at once is refused with handle -1, and the refused request
        // must not keep a reference.
        EXPECT_EQ(Play(kLong).handle, -1) << "filtered";
        EXPECT_EQ(RefsOf(kLong), 1) << "cycle " << cycle;
        for (int i = 0; i < AudioManager::kSlotCount; ++i) {
            const auto info = manager().GetEmptyAudioInfo();
            // Each clip gets its own name, so the repeat filter lets them all through and they
            // fill the whole pool, including the slot of the long sound.
            info->Clip = OwnClip("steal" + std::to_string(cycle) + "_" + std::to_string(i));
            manager().PlaySFX(info);
        }
        EXPECT_EQ(RefsOf(kLong), 0) << "stolen; cycle " << cycle;
        Play(kHit);
        // The pool index points at the slot to be used next, so the sound just played sits one
        // before it: index 5 means slot 4, and index 0 wraps round to slot 19.
        manager().StopSFX(manager().sfxSource(manager().poolIndex() == 0 ? 19 : manager().poolIndex() - 1), 0);

        manager().PlayBGM(kTrackA);
        manager().PlayBGM(kTrackB);
        Frames(10);
        manager().PlayBGM(kTrackC);
        manager().PlayBGM(kTrackA);
        EXPECT_EQ(RefsOf(kTrackA) + RefsOf(kTrackB) + RefsOf(kTrackC), 2) << "one per channel; cycle " << cycle;
        // Sixty frames of 20 ms are 1.2 s, enough for the one-second fade to end and free its
        // channel.
        Frames(60);
        EXPECT_EQ(RefsOf(kTrackA) + RefsOf(kTrackB) + RefsOf(kTrackC), 1) << "cycle " << cycle;
        EXPECT_EQ(RefsOf(kHit), 0) << "faded out; cycle " << cycle;
        // Stopping the music here lets the next cycle begin with both channels empty.
        manager().PlayBGM("");
        Frames(60);
    }
    EXPECT_EQ(RefsOf(kTrackA) + RefsOf(kTrackB) + RefsOf(kTrackC), 0);
    EXPECT_EQ(RefsOf(kClick) + RefsOf(kHit) + RefsOf(kLong), 0);
}

TEST_F(AudioTest, TheResourceModulesResetReleasesTheMusicAndThePool) {
    manager().PlayBGM(kTrackA);
    Play(kLong);
    // Keeping the loader allows its count to be read after the reset has removed the manager.
    const auto loader = ClipLoader(kLong);
    ResModule::Reset();
    EXPECT_FALSE(AudioManager::Exists());
    EXPECT_EQ(loader->RefCount(), 0);
    EXPECT_TRUE(loader->IsDisposed());
}

// A clip whose bundle is still to be fetched: nothing plays now, the bundle arrives in the
// background, and its load gives its reference back, so a later play holds the only one.
class LazyClip : public downloadfixture::DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        engine::RegisterAudioComponents();
        audiofixture::ConfigureAudioFolders();
        VQRConf::SetCdnUrl(server.BaseUrl());
        SoundSettings::ForgetForTests();
        packfixture::SourceFolder source = Source();
        audiofixture::AddAudioBundles(source);
        Install(source);
        const std::filesystem::path file = dataRes() / "sound/ui.bytes";
        const std::string bytes = ReadFile(file);
        // The bytes are read before the file goes, because the server has to deliver the same
        // content under the checksum stored below.
        std::filesystem::remove(file);
        const std::string md5 = server.AddResource("sound_ui", bytes);
        const nlohmann::json entry = {{"path", "sound/ui.bytes"}, {"md5", md5}, {"type", 4}, {"res", "sound_ui"}, {"size", bytes.size()}};
        // This stored entry marks the bundle as still to be downloaded and tells the loader which
        // server resource holds it.
        engine::PlayerPrefs::SetString(std::string(VQRDef::LazyWebDownloadPrefix) + "sound/ui.bytes", entry.dump());
        ResModuleHooks::Get().audioManagerUpdate = [] { AudioManager::Instance()->Update(); };
        AudioManager::Instance()->LoadSFXObj();
    }
    void TearDown() override {
        // The manager gives its clips back while the resource module still stands, so it is reset
        // before the base fixture tears down.
        AudioManager::Reset();
        ResModuleHooks::Get() = {};
        DownloadTest::TearDown();
        SoundSettings::ForgetForTests();
    }
    int PlayHit() {
        const auto info = AudioManager::Instance()->GetEmptyAudioInfo();
        info->Path = kHit;
        return AudioManager::Instance()->PlaySFX(info);
    }
    static int Refs() {
        const auto loader = AbstractLoader::GetCacheLoader<AssetLoader>(kHit, &engine::AssetType::AudioClip);
        // Gives -1 for a clip with no live loader, which keeps that case apart from a loaded clip
        // that nobody holds, at 0.
        return loader && !loader->IsDisposed() ? loader->RefCount() : -1;
    }
};

TEST_F(LazyClip, IsSkippedWhileItsBundleLoadsAndPlaysOnALaterRequest) {
    EXPECT_EQ(PlayHit(), -1);
    // Waits for the file and for the load to give its reference back; playing earlier could count
    // the background load's reference too.
    ASSERT_TRUE(FramesUntil([] { return ResManager::IsLocalAsset(kHit) && Refs() == 0; }));
    EXPECT_GT(PlayHit(), 0);
    EXPECT_EQ(Refs(), 1);
}

}  // namespace
