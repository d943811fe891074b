/*
 * Exercises the life of a sound effect in the slot pool: a record is handed out, filled, played,
 * paused, stopped, faded and swept free. PlaySFX returns a handle that grows by one with each play
 * of a record, and pause, resume and stop act only on the current one. Fades, the sweep and
 * following happen on updates, so the tests step time with Frames, 0.02 s a frame, and then read
 * the source, the slot's in-use flag and the clip's reference count. A second fixture covers the
 * manager before its slots exist.
 */
#include <string>

#include <fmt/format.h>
#include <vector>

#include "tests/support/AudioFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using audiofixture::AudioTest;
using audiofixture::kClick;
using audiofixture::kHit;
using audiofixture::kLong;

class SoundEffects : public AudioTest {
protected:
    // Busy slots of their own clip, priority 0, so the next sound steals the longest played.
    void FillPool() {
        // No frame runs in here, so every position is still 0 afterwards and a test can pick the
        // slot to be stolen by setting one position.
        for (int i = 0; i < AudioManager::kSlotCount; ++i) {
            const auto info = manager().GetEmptyAudioInfo();
            info->Clip = OwnClip("fill" + std::to_string(i));
            manager().PlaySFX(info);
        }
    }
};

TEST_F(SoundEffects, APlayedSoundStartsOnItsSlotWithItsSettings) {
    auto follow = engine::GameObject::Create("Hero");
    follow->transform()->setPosition({1, 2, 3});
    const auto info = manager().GetEmptyAudioInfo();
    info->Path = kHit;
    info->Volume = 0.5f;
    info->Pitch = 1.5f;
    info->Loop = true;
    // A followed object makes the sound spatial: blend 1 here, against 0 for the flat sound below
    // that has none.
    info->PlayObj = follow->transform();
    const int handle = manager().PlaySFX(info);
    engine::AudioSource* source = info->Au.get();
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(info->refTimes, 1);
    EXPECT_TRUE(manager().slotInUse(info->index));
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "hit");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1);
    EXPECT_EQ(source->transform()->position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(RefsOf(kHit), 1);

    const auto flat = manager().GetEmptyAudioInfo();
    flat->Path = kClick;
    // At 0.02 s a frame, two frames make 0.04 s, still inside the delay, so the clip stands at 0
    // although the source reports playing. After four frames it has moved 0.08 - 0.05 = 0.03 s.
    flat->DelaySecond = 0.05f;
    manager().PlaySFX(flat);
    EXPECT_FLOAT_EQ(flat->Au->spatialBlend(), 0);
    EXPECT_FLOAT_EQ(flat->PanLevel, 0);
    Frames(2);
    EXPECT_TRUE(flat->Au->isPlaying());
    EXPECT_FLOAT_EQ(flat->Au->time(), 0);
    Frames(2);
    EXPECT_NEAR(flat->Au->time(), 0.03f, 1e-5) << "the delay of 0.05 s passed before the clip moved";
}

// The record object is reused when its slot is stolen, so a caller who kept it now points at
// another sound. The handle tells the two apart: the stolen play had refTimes 1, the new one gets
// 2, and calls made with 1 do nothing.
TEST_F(SoundEffects, AStaleHandleFromAStolenSlotLeavesTheNewSoundAlone) {
    FillPool();
    SlotSource(6)->setTime(5);
    const auto stolen = manager().sfxSource(6);
    const int oldHandle = stolen->refTimes;
    const auto info = manager().GetEmptyAudioInfo();
    ASSERT_EQ(info, stolen);
    info->Clip = OwnClip("new");
    const int handle = manager().PlaySFX(info);
    EXPECT_EQ(handle, oldHandle + 1);

    manager().PauseSFX(info, oldHandle);
    manager().StopSFX(info, oldHandle, false);
    Frames(20);
    EXPECT_TRUE(info->Au->isPlaying());
    EXPECT_FALSE(info->IsPause);
    EXPECT_TRUE(manager().slotInUse(6));
    EXPECT_FLOAT_EQ(info->Au->volume(), 1);

    manager().PauseSFX(info, handle);
    EXPECT_FALSE(info->Au->isPlaying());
    manager().PlaySFX(info, oldHandle);
    EXPECT_FALSE(info->Au->isPlaying()) << "a stale handle does not resume either";
    manager().PlaySFX(info, handle);
    EXPECT_TRUE(info->Au->isPlaying());
    manager().StopSFX(info, handle, false);
    EXPECT_FALSE(info->Au->isPlaying());
}

TEST_F(SoundEffects, AClipPlayedAgainWithinFourUpdatesIsDropped) {
    EXPECT_GT(Play(kClick).handle, 0);
    Frames(1);
    std::vector<int> handles;
    for (int update = 1; update <= 4; ++update) {
        // Entry i is tried i + 1 updates after the first play. The refused tries do not renew the
        // block, or the fourth would be refused as well.
        handles.push_back(Play(kClick).handle);
        Frames(1);
    }
    EXPECT_EQ(handles[0], -1);
    EXPECT_EQ(handles[1], -1);
    EXPECT_EQ(handles[2], -1) << "three updates after the first play it is still blocked";
    EXPECT_GT(handles[3], 0) << "after the fourth update it plays";
    EXPECT_GT(Play(kHit).handle, 0) << "other clips are not blocked";
}

// The volume falls by a tenth of its starting value on each update after the first: 0.8, 0.72,
// 0.64 and so on. After ten updates the source is still playing; by the thirteenth it has stopped,
// and the slot and the clip's reference are released.
TEST_F(SoundEffects, AStoppedSoundFadesOutFromItsVolumeThenFreesItsSlot) {
    const auto played = Play(kLong, 0, SoundType::NONE, 0.8f);
    engine::AudioSource* source = played.info->Au.get();
    manager().StopSFX(played.info, played.handle);
    std::vector<float> volumes;
    for (int update = 0; update < 6; ++update) {
        Frames(1);
        volumes.push_back(source->volume());
    }
    const std::vector<float> ramp = {0.8f, 0.72f, 0.64f, 0.56f, 0.48f, 0.4f};
    for (size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(volumes[i], ramp[i], 1e-4) << "update " << i + 1;
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(manager().slotInUse(played.info->index));
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(manager().slotInUse(played.info->index));
    EXPECT_EQ(RefsOf(kLong), 0);
}

// Four fades can run at once. Sound 0 is three updates into its fade, at 0.8, when the others are
// stopped; the last of them takes over its fade entry, so sound 0 is not silenced and plays on at
// 0.8 in its slot.
TEST_F(SoundEffects, AFifthFadeTakesOverTheOldestWhoseSoundKeepsItsVolume) {
    std::vector<std::shared_ptr<ClipInfo>> infos;
    for (int i = 0; i < 5; ++i) {
        const auto info = manager().GetEmptyAudioInfo();
        info->Clip = OwnClip("fading" + std::to_string(i));
        manager().PlaySFX(info);
        infos.push_back(info);
    }
    manager().StopSFX(infos[0]->index);
    Frames(3);
    const float reached = infos[0]->Au->volume();
    EXPECT_NEAR(reached, 0.8f, 1e-4);
    for (int i = 1; i < 5; ++i) manager().StopSFX(infos[i]->index);
    Frames(30);
    EXPECT_TRUE(infos[0]->Au->isPlaying());
    EXPECT_FLOAT_EQ(infos[0]->Au->volume(), reached);
    EXPECT_TRUE(manager().slotInUse(infos[0]->index));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(manager().slotInUse(infos[i]->index)) << "sound " << i;
}

TEST_F(SoundEffects, AStopWithoutFadeEndsAtOnceAndItsFadeLeavesTheSlotsNextSoundAlone) {
    const auto first = Play(kLong);
    manager().StopSFX(first.info, first.handle, false);
    EXPECT_FALSE(first.info->Au->isPlaying());
    Frames(1);
    EXPECT_FALSE(manager().slotInUse(first.info->index)) << "the sweep frees the stopped slot";
    // The next sound takes the freed slot while the stop's fade entry still runs.
    const auto next = manager().sfxSource(first.info->index);
    next->Clear();
    next->Clip = OwnClip("next");
    ASSERT_GT(manager().PlaySFX(next), 0);
    // Longer than a whole fade, which is over by the thirteenth update in the fade test; an entry
    // that still acted on the slot would have lowered or stopped this sound.
    Frames(20);
    EXPECT_TRUE(next->Au->isPlaying());
    EXPECT_FLOAT_EQ(next->Au->volume(), 1);
    EXPECT_TRUE(manager().slotInUse(next->index));
}

// The sweep treats the three slots differently: the click has ended within 25 frames (0.5 s) and
// is freed with its clip, the paused one keeps its slot and position, and the looping one takes
// over the position of its object. That leaves a count of 2.
TEST_F(SoundEffects, TheSweepFreesEndedSlotsKeepsPausedOnesAndFollowsTheirObjects) {
    auto mover = engine::GameObject::Create("Mover");
    const auto ended = Play(kClick);
    const auto paused = Play(kLong);
    const auto following = manager().GetEmptyAudioInfo();
    following->Path = kHit;
    following->Loop = true;
    following->PlayObj = mover->transform();
    manager().PlaySFX(following);
    manager().PauseSFX(paused.info, paused.handle);
    mover->transform()->setPosition({4, 0, -2});
    Frames(25);
    EXPECT_FALSE(manager().slotInUse(ended.info->index));
    EXPECT_EQ(ended.info->Au->clip(), nullptr);
    EXPECT_EQ(RefsOf(kClick), 0);
    EXPECT_TRUE(manager().slotInUse(paused.info->index));
    EXPECT_FLOAT_EQ(paused.info->Au->time(), 0);
    EXPECT_EQ(manager().playSFXCount(), 2);
    EXPECT_EQ(following->Au->transform()->position(), (engine::Vector3{4, 0, -2}));

    engine::Object::Destroy(mover);
    Frames(1);
    EXPECT_TRUE(following->Au->isPlaying()) << "a sound outlives the object it followed";
    manager().PlaySFX(paused.info, paused.handle);
    Frames(1);
    EXPECT_FLOAT_EQ(paused.info->Au->time(), 0.02f);
}

TEST_F(SoundEffects, APlayPlaysOnTheRecordsOwnSlot) {
    const auto first = Play(kLong);
    ASSERT_EQ(first.info->index, 0);
    Play(kHit);
    // Four updates have to pass first, or the second play of the same clip would be dropped as a
    // repeat.
    Frames(4);
    const int handle = manager().PlaySFX(first.info);
    EXPECT_EQ(handle, first.handle + 1);
    // The play moves the search start to the slot after its own, here back from 2 to 1.
    EXPECT_EQ(manager().poolIndex(), 1);
    EXPECT_FALSE(manager().slotInUse(2)) << "the slot after the last one used stays free";
    manager().StopSFX(first.info, handle, false);
    EXPECT_FALSE(first.info->Au->isPlaying());
}

TEST_F(SoundEffects, BadRecordsAndIndicesAreRefused) {
    const auto played = Play(kLong);
    EXPECT_EQ(manager().PlaySFX(nullptr), -1);
    // Carries a valid slot number but is not the record the manager holds for that slot. Play and
    // stop go by the record itself, so neither touches the sound that is playing there.
    auto foreign = std::make_shared<ClipInfo>();
    foreign->index = played.info->index;
    foreign->Path = kHit;
    EXPECT_EQ(manager().PlaySFX(foreign), -1);
    EXPECT_EQ(RefsOf(kHit), 0) << "a refused record loads nothing";
    manager().StopSFX(foreign, played.handle, false);
    manager().PauseSFX(nullptr, played.handle);
    manager().StopSFX(-1, false);
    manager().StopSFX(20, false);
    manager().StopSFX(1000, false);
    EXPECT_TRUE(played.info->Au->isPlaying());
    EXPECT_EQ(manager().sfxSource(-1), nullptr);
    EXPECT_EQ(manager().sfxSource(20), nullptr);

    auto empty = manager().GetEmptyAudioInfo();
    EXPECT_EQ(manager().PlaySFX(empty), -1) << "neither a clip nor a path";
}

TEST_F(SoundEffects, ANegativeStopIndexIsLoggedAndStopsNothing) {
    const auto played = Play(kLong);
    testsupport::EngineLogCapture log;
    manager().StopSFX(-1, false);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
    // 20 is the first index past the pool; it is ignored silently, so the count stays at 1.
    manager().StopSFX(AudioManager::kSlotCount, false);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u) << "an index past the pool is not an error";
    Frames(20);
    EXPECT_TRUE(played.info->Au->isPlaying());
    EXPECT_FLOAT_EQ(played.info->Au->volume(), 1);
}

TEST_F(SoundEffects, SoundOffHandsOutNoSlotAndPlaysNothing) {
    // Taken while sound is still on, since no record is handed out afterwards; this way the
    // refusal in PlaySFX itself is reached.
    const auto info = manager().GetEmptyAudioInfo();
    manager().StoreSoundOn(false);
    EXPECT_EQ(manager().GetEmptyAudioInfo(), nullptr);
    info->Path = kClick;
    EXPECT_EQ(manager().PlaySFX(info), -1);
    EXPECT_EQ(RefsOf(kClick), 0);
}

TEST_F(SoundEffects, ResetReleasesEveryClipAndTheNextStartMakesNewSlots) {
    Play(kLong);
    Play(kHit);
    engine::GameObject* controller = manager().audioController();
    AudioManager::Reset();
    // Has to be asked before the next manager() call, which brings a manager into being again.
    EXPECT_FALSE(AudioManager::Exists());
    EXPECT_TRUE(controller->IsDestroyed());
    EXPECT_EQ(RefsOf(kLong), 0);
    EXPECT_EQ(RefsOf(kHit), 0);
    EXPECT_EQ(manager().slotCount(), 0);
    EXPECT_EQ(manager().GetEmptyAudioInfo(), nullptr) << "no slots before they are made again";
    manager().LoadSFXObj();
    EXPECT_EQ(manager().slotCount(), AudioManager::kSlotCount);
    // The same clip was played just before the reset with no update in between, so the repeat
    // block is gone along with the old manager.
    EXPECT_GT(Play(kLong).handle, 0);
}

class SoundEffectsBeforeSlots : public AudioTest {
protected:
    // Set in the constructor because googletest runs it before SetUp.
    SoundEffectsBeforeSlots() { makeSlots = false; }
};

TEST_F(SoundEffectsBeforeSlots, NothingIsHandedOutAndTheUpdateRuns) {
    EXPECT_EQ(manager().GetEmptyAudioInfo(), nullptr);
    manager().StopSFX(3);
    Frames(2);
    EXPECT_EQ(manager().playSFXCount(), 0);
}

TEST_F(SoundEffectsBeforeSlots, TheSlotsAreNamedCopiesOfTheTemplateUnderTheController) {
    manager().LoadSFXObj();
    // The second call adds nothing: there are still 20 slots, and 20 + 1 = 21 children under the
    // controller.
    manager().LoadSFXObj();
    ASSERT_EQ(manager().slotCount(), AudioManager::kSlotCount);
    engine::Transform* controller = manager().audioController()->transform();
    for (int j : {0, 7, 19}) {
        engine::AudioSource* source = SlotSource(j);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->gameObject()->name(), fmt::format("SFX{0:02}", j));
        EXPECT_EQ(source->transform()->parent(), controller);
        EXPECT_TRUE(source->gameObject()->activeInHierarchy());
        EXPECT_EQ(manager().sfxSource(j)->index, j);
    }
    EXPECT_EQ(controller->childCount(), AudioManager::kSlotCount + 1) << "the slots and the deactivated template";
}

}  // namespace
