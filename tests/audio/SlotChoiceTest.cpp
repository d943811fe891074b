/*
 * Checks which pool slot GetEmptyAudioInfo hands out for a given pattern of busy slots. Each
 * pattern is a SlotChoiceCase; Occupy plays sounds until the manager is in that state and verifies
 * it, then the test asks for one slot and compares. The search position is moved by playing, which
 * is why the order of plays in Occupy matters.
 */
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/AudioFixture.h"

namespace {

using audiofixture::AudioTest;

// A busy pattern: the slots in use, their priorities and playing positions, and where the
// search starts (the slot after the last one played).
struct SlotChoiceCase {
    std::string name;
    std::vector<int> busy;  // empty: all 20
    std::map<int, int> priorities;
    std::map<int, float> positions;
    float otherPositions = 0;
    int start = 0;
    int chosen = 0;
};

void PrintTo(const SlotChoiceCase& c, std::ostream* out) { *out << c.name; }

class SlotChoice : public AudioTest, public ::testing::WithParamInterface<SlotChoiceCase> {
protected:
    // Plays on each busy slot (the one before the start last), with a short-lived filler there
    // when it is not busy; the filler ends in one frame, after which the positions are set.
    void Occupy(const SlotChoiceCase& c) {
        std::vector<int> busy = c.busy;
        if (busy.empty())
            for (int i = 0; i < AudioManager::kSlotCount; ++i) busy.push_back(i);
        // Playing on a slot moves the search start to the one after it, so this slot has to be
        // played last. With start 0 it is (0 + 20 - 1) % 20 = 19; with start 11 it is 10.
        const int last = (c.start + AudioManager::kSlotCount - 1) % AudioManager::kSlotCount;
        const bool lastIsBusy = std::find(busy.begin(), busy.end(), last) != busy.end();
        for (int slot : busy) {
            if (slot != last) PlayOn(slot, OwnClip("busy" + std::to_string(slot)));
        }
        PlayOn(last, OwnClip("last", lastIsBusy ? 30 : 0.001f));
        Frames(1);
        for (int slot : busy) {
            manager().sfxSource(slot)->Priority = c.priorities.contains(slot) ? c.priorities.at(slot) : 0;
            SlotSource(slot)->setTime(c.positions.contains(slot) ? c.positions.at(slot) : c.otherPositions);
        }
        ASSERT_EQ(manager().poolIndex(), c.start);
        // A failed ASSERT leaves only Occupy, not the test that called it.
        for (int i = 0; i < AudioManager::kSlotCount; ++i)
            ASSERT_EQ(manager().slotInUse(i), std::find(busy.begin(), busy.end(), i) != busy.end()) << "slot " << i;
    }
    void PlayOn(int slot, std::shared_ptr<engine::AudioClip> clip) {
        // Uses the slot's own record instead of asking for an empty one, so the test and not the
        // search picks the slot.
        const std::shared_ptr<ClipInfo> info = manager().sfxSource(slot);
        info->Clear();
        info->Clip = std::move(clip);
        ASSERT_GT(manager().PlaySFX(info), 0) << "slot " << slot;
    }
};

TEST_P(SlotChoice, TakesAFreeSlotElseStealsTheOneThatMattersLeast) {
    const SlotChoiceCase& c = GetParam();
    Occupy(c);
    const std::shared_ptr<ClipInfo> info = manager().GetEmptyAudioInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->index, c.chosen);
    // Handing out a slot leaves the index on it; the index moves past it when the sound is played.
    // A stolen slot is already emptied at this point, and its old priority, 10 in some cases, is
    // back to 0.
    EXPECT_EQ(manager().poolIndex(), c.chosen);
    EXPECT_FALSE(manager().slotInUse(c.chosen));
    EXPECT_EQ(SlotSource(c.chosen)->clip(), nullptr);
    EXPECT_EQ(info->Priority, 0);
}

const std::vector<int> kAll;

// From start 18 the search meets 18, 19 and 0 busy and takes 1. In a full pool the highest
// priority goes first, so slot 12 at priority 10 is taken before slot 7 at 9 seconds; among equals
// the longest played goes. A tie falls to the first one met: from 10, slot 15 comes before slot 4.
// Slot 0 is the fallback when no position is above zero or all priorities are negative.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SlotChoice,
    ::testing::Values(
        SlotChoiceCase{"NextFreeAfterTheBusyOnes", {3, 4}, {}, {}, 0, 3, 5},
        SlotChoiceCase{"FreeSlotAfterWrapping", {0, 2, 18, 19}, {}, {}, 0, 18, 1},
        SlotChoiceCase{"FullPoolLongestPlayed", kAll, {}, {{7, 3.0f}, {12, 2.5f}}, 1.0f, 0, 7},
        SlotChoiceCase{"FullPoolHighestPriorityWhateverItsTime", kAll, {{12, 10}, {3, 5}}, {{7, 9.0f}}, 0, 0, 12},
        SlotChoiceCase{"FullPoolEqualPrioritiesLongestAmongThem", kAll, {{4, 10}, {9, 10}}, {{4, 1.0f}, {9, 2.0f}, {15, 8.0f}},
                       0, 0, 9},
        SlotChoiceCase{"FullPoolAllAtZeroStealsSlotZero", kAll, {}, {}, 0, 11, 0},
        SlotChoiceCase{"FullPoolTieGoesToTheFirstMetFromTheStart", kAll, {}, {{4, 2.0f}, {15, 2.0f}}, 0, 10, 15},
        SlotChoiceCase{"NegativePriorityIsNeverStolen", kAll,
                       {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {6, -1}, {7, -1}, {8, -1}, {9, -1}, {10, -1},
                        {11, -1}, {12, -1}, {13, -1}, {14, -1}, {15, -1}, {16, -1}, {17, -1}, {18, -1}, {19, -1}},
                       {{5, 0.5f}}, 9.0f, 0, 5},
        SlotChoiceCase{"OnlyNegativePrioritiesFallBackToSlotZero", kAll,
                       {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}, {7, -1}, {8, -1}, {9, -1},
                        {10, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1}, {15, -1}, {16, -1}, {17, -1}, {18, -1}, {19, -1}},
                       {}, 9.0f, 6, 0}),
    [](const ::testing::TestParamInfo<SlotChoiceCase>& info) { return info.param.name; });

TEST_F(AudioTest, FreeSlotsAreTakenInTurnFromTheLastOneUsed) {
    std::vector<int> slots;
    for (const char* name : {"one", "two", "three"}) {
        const auto info = manager().GetEmptyAudioInfo();
        info->Clip = OwnClip(name);
        manager().PlaySFX(info);
        slots.push_back(info->index);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager().poolIndex(), 3);
}

}  // namespace
