/*
 * Drives the skeleton runtime from one small JSON document, first as parsed data, then through an
 * animation state, and last through the UI graphic that wraps both. Time moves only when a test
 * calls Update, so each expected callback can be worked out from the steps: "walk" lasts 1 second
 * with a "hit" event at 0.5, and "idle" lasts 2 seconds. The track tests use an AnimationState
 * directly, while the graphic tests go through an asset and an atlas and need a world. Handlers
 * are attached after SetAnimation and before the first Update, since they belong to the entry it
 * returns.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace engine::skeleton;

// The tests lean on the gaps here too: "hand" has no attachment, so it must draw nothing, and
// "idle" has no events. The slot's attachment "body" has to match the atlas region name used by
// the graphic fixture.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hand", "bone": "arm"}],
  "events": {"hit": {"int": 3}, "step": {}},
  "animations": {"walk": {"duration": 1, "events": [{"time": 0.5, "name": "hit"}]},
                 "idle": {"duration": 2}}
})";

std::shared_ptr<SkeletonData> readData() { return SkeletonData::ReadJson(kSkeleton); }

TEST(SkeletonDataTest, ReadsBonesSlotsEventsAndAnimations) {
    const auto data = readData();
    // A fatal check, because the next lines dereference the result.
    ASSERT_NE(data->FindBone("arm"), nullptr);
    EXPECT_EQ(data->FindBone("arm")->parent, "root");
    EXPECT_FLOAT_EQ(data->FindBone("arm")->x, 2);
    EXPECT_EQ(data->FindSlot("body")->attachment, "body");
    EXPECT_EQ(data->FindEvent("hit")->intValue, 3);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 2);
    ASSERT_EQ(data->FindAnimation("walk")->events.size(), 1u);
    // Compares addresses: the keyed event points at the shared definition, so its int value of 3
    // is reachable from the animation without a second lookup.
    EXPECT_EQ(data->FindAnimation("walk")->events[0].data, data->FindEvent("hit"));
    EXPECT_EQ(data->FindSlot("none"), nullptr);
    EXPECT_EQ(data->FindAnimation("none"), nullptr);
}

// Each pair holds a document and a piece of text its error must contain. Matching on a substring
// leaves the wording free but ties the message to the member at fault, such as
// "animations.a.duration" for a duration of -1.
TEST(SkeletonDataTest, BadDocumentsNameTheirFault) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1]", "document"},
        {R"({"bones": {}})", "bones"},
        {R"({"slots": [{"bone": "root"}]})", "slots.name"},
        {R"({"animations": {"a": {"duration": -1}}})", "animations.a.duration"},
        {R"({"animations": {"a": {"duration": 1, "events": [{"name": "x"}]}}})", "unknown event x"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            SkeletonData::ReadJson(text);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run; an exception of another type is not caught here and fails the whole
            // test.
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << text << ": " << error.what();
        }
    }
}

class SkeletonTrackTest : public ::testing::Test {
protected:
    // Must stay declared before state, whose initialiser reads it; members are initialised in
    // declaration order.
    std::shared_ptr<SkeletonData> data = readData();
    AnimationState state{std::make_shared<AnimationStateData>(data)};
};

// The steps bring the track to 0.6, 1.2 and 6.2 seconds. The end at 1 is crossed in the second
// step, and the third must not report it again. The entry stays current after its end, with its
// animation time held at the duration instead of running on.
TEST_F(SkeletonTrackTest, OnceCompletesOnceAndHoldsItsLastPose) {
    TrackEntry* entry = state.SetAnimation(0, "walk", false);
    int completions = 0;
    entry->AddComplete([&](TrackEntry&) { ++completions; });
    state.Update(0.6f);
    EXPECT_EQ(completions, 0);
    state.Update(0.6f);
    state.Update(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 1);
}

// The track goes to 0.4, 0.6 and 2.6 seconds. The first step stops short of the event at 0.5 and
// the second crosses it. The last one spans more than two loops, so one Update has to report
// several crossings: completions at 1 and 2, events at 1.5 and 2.5, which makes three events in
// all. The animation time is then 2.6 less two whole loops, compared with a tolerance because of
// float rounding.
TEST_F(SkeletonTrackTest, LoopCompletesEveryLoopAndFiresEventsEachTime) {
    TrackEntry* entry = state.SetAnimation(0, "walk", true);
    int completions = 0;
    std::vector<std::string> events;
    entry->AddComplete([&](TrackEntry&) { ++completions; });
    entry->AddEvent([&](TrackEntry&, const EventData& e) { events.push_back(e.name); });
    state.Update(0.4f);
    EXPECT_TRUE(events.empty());
    state.Update(0.2f);
    EXPECT_EQ(events.size(), 1u);
    state.Update(2.0f);  // crosses 1, 1.5, 2 and 2.5
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_NEAR(entry->AnimationTime(), 0.6f, 1e-5);
}

// Far into a loop the next event and completion still fire once each, at their own crossing.
TEST_F(SkeletonTrackTest, ALongPlayingLoopFiresEachCrossingOnce) {
    TrackEntry* entry = state.SetAnimation(0, "walk", true);
    int completions = 0, events = 0;
    entry->AddComplete([&](TrackEntry&) { ++completions; });
    entry->AddEvent([&](TrackEntry&, const EventData&) { ++events; });
    // Writing the time directly skips the earlier loops without reporting them. Floats near 10000
    // lie about 0.001 apart, so a crossing worked out with careless rounding could be lost or
    // reported twice here although it works near zero.
    entry->trackTime = 10000.4f;
    state.Update(0.2f);  // crosses 10000.5
    EXPECT_EQ(events, 1);
    EXPECT_EQ(completions, 0);
    state.Update(0.5f);  // crosses 10001
    EXPECT_EQ(events, 1);
    EXPECT_EQ(completions, 1);
    state.Update(1.0f);  // crosses 10001.5 and 10002
    EXPECT_EQ(events, 2);
    EXPECT_EQ(completions, 2);
}

// Handlers fire for forward movement alone. A step of 0 covers no time, and a scale of -1 turns
// the step of 2 into two seconds backwards, where a track that does not loop reads as 0.
TEST_F(SkeletonTrackTest, ZeroStepAndNegativeScaleFireNothing) {
    TrackEntry* entry = state.SetAnimation(0, "walk", false);
    int calls = 0;
    entry->AddComplete([&](TrackEntry&) { ++calls; });
    entry->AddEvent([&](TrackEntry&, const EventData&) { ++calls; });
    state.Update(0);
    entry->timeScale = -1;
    state.Update(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0);
    entry->loop = true;
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0);
    // A looping track wraps negative time up into the loop: -0.25 becomes 1 - 0.25 = 0.75. A plain
    // fmod would keep the sign and give -0.25.
    entry->trackTime = -0.25f;
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.75f);
}

TEST_F(SkeletonTrackTest, AnEventHandlerMayAddHandlersWhichHearTheNextEvent) {
    TrackEntry* entry = state.SetAnimation(0, "walk", true);
    int first = 0, added = 0;
    entry->AddEvent([&](TrackEntry& e, const EventData&) {
        ++first;
        // Enough to make the list grow while it is being called.
        for (int i = 0; i < 16; ++i) e.AddEvent([&](TrackEntry&, const EventData&) { ++added; });
    });
    // Crosses 0.5. The handlers added during this call must wait, so the set to be called is
    // settled before the first one runs.
    state.Update(0.6f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    // Crosses 1.5. The 16 handlers from the first event run now, while the 16 added by this second
    // call are again left out, so the count is 16 and not 32.
    state.Update(1.0f);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 16);
}

// The entry passed to the handler is the one being removed, so it has to outlive the callback, and
// Update must cope with the track vanishing under it. Using track 1 with nothing on track 0 also
// covers a gap in the track list.
TEST_F(SkeletonTrackTest, CompletionMayClearItsOwnTrack) {
    TrackEntry* entry = state.SetAnimation(1, "walk", false);
    entry->AddComplete([&](TrackEntry& e) { state.ClearTrack(e.trackIndex()); });
    state.Update(1.5f);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

// An unknown name returns null and leaves the playing entry alone. The mix is stored for the
// ordered pair walk to idle, and the new entry takes its 0.25 from there because "walk" is still
// current when "idle" is set.
TEST_F(SkeletonTrackTest, UnknownAnimationChangesNothingAndMixesAreKept) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    EXPECT_EQ(state.SetAnimation(0, "none", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), walk);
    state.data().SetMix("walk", "idle", 0.25f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "idle", true)->mixDuration, 0.25f);
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

class SkeletonGraphicTest : public testsupport::WorldTest {
protected:
    // The base SetUp runs first so that the world is ready before CreateUI. The asset is assigned
    // after AddComponent, which works because the graphic does not read it until a test first asks
    // for its state or initialises it.
    void SetUp() override {
        WorldTest::SetUp();
        auto asset = std::make_shared<SkeletonDataAsset>();
        const std::string text = kSkeleton;
        asset->skeletonJson = std::make_shared<engine::TextAsset>("hero", std::vector<std::uint8_t>(text.begin(), text.end()));
        auto atlas = std::make_shared<AtlasAsset>();
        auto region = std::make_shared<AtlasRegion>();
        // The name is what links this region to the "body" attachment in the JSON.
        region->name = "body";
        region->width = 4;
        region->height = 2;
        atlas->regions.push_back(region);
        asset->atlasAssets.push_back(atlas);
        graphic = engine::GameObject::CreateUI("hero")->AddComponent<SkeletonGraphic>();
        graphic->skeletonDataAsset = asset;
    }
    // Borrowed from the GameObject that carries the component; the test never deletes it.
    SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonGraphicTest, GetStateInitialisesOnceAndKeepsItsState) {
    AnimationState* state = graphic->GetState();
    ASSERT_NE(state, nullptr);
    TrackEntry* entry = graphic->SetAnimation(0, "walk", false);
    EXPECT_EQ(graphic->GetState(), state);
    EXPECT_EQ(graphic->GetTrackEntry(0), entry);
    EXPECT_EQ(graphic->GetTrackEntry(3), nullptr);
    // Passing true rebuilds even though a state exists, so the playing track is dropped.
    graphic->Initialize(true);
    EXPECT_EQ(graphic->GetTrackEntry(0), nullptr);
}

TEST_F(SkeletonGraphicTest, SetupImagesAreDrawnAsQuads) {
    graphic->Initialize(false);
    EXPECT_NE(graphic->skeleton()->FindSlot("body")->attachment(), nullptr);
    EXPECT_EQ(graphic->skeleton()->FindSlot("hand")->attachment(), nullptr);
    graphic->UpdateMesh();
    // One slot has an image and the other has none, so the mesh is a single quad of four vertices.
    EXPECT_EQ(graphic->mesh().currentVertCount(), 4);
}

// The graphic's scale multiplies the step: 0.25 x 2 moves the track by 0.5. While frozen, Update
// neither moves the track nor calls the update-complete handlers, which is why the count stays at
// 1.
TEST_F(SkeletonGraphicTest, FreezeAndTimeScaleGovernUpdate) {
    TrackEntry* entry = graphic->SetAnimation(0, "idle", true);
    int completes = 0;
    graphic->AddUpdateComplete([&](SkeletonGraphic&) { ++completes; });
    graphic->timeScale = 2;
    graphic->Update(0.25f);
    EXPECT_FLOAT_EQ(entry->trackTime, 0.5f);
    graphic->freeze = true;
    graphic->Update(1);
    EXPECT_FLOAT_EQ(entry->trackTime, 0.5f);
    EXPECT_EQ(completes, 1);
}

// A completion that initialises the graphic again replaces the state being updated: the old
// state finishes its update (its other tracks still report), the graphic goes on with the new one.
TEST_F(SkeletonGraphicTest, ACompletionMayInitialiseTheGraphicAgain) {
    AnimationState* before = graphic->GetState();
    int reinitialised = 0, otherTrack = 0;
    graphic->SetAnimation(0, "walk", false)->AddComplete([&](TrackEntry&) {
        ++reinitialised;
        graphic->Initialize(true);
    });
    graphic->SetAnimation(1, "walk", false)->AddComplete([&](TrackEntry&) { ++otherTrack; });
    // Both tracks cross their end at 1 in this one step, so the old state has to stay alive until
    // its loop over the tracks is done, even though a handler has already replaced it.
    graphic->Update(1.5f);
    EXPECT_EQ(reinitialised, 1);
    EXPECT_EQ(otherTrack, 1);
    ASSERT_NE(graphic->GetState(), nullptr);
    EXPECT_NE(graphic->GetState(), before);
    EXPECT_EQ(graphic->GetTrackEntry(0), nullptr);
    // Runs the new state, which has no tracks; the handlers went with the old entries.
    graphic->Update(1.5f);
    EXPECT_EQ(reinitialised, 1);
}

TEST_F(SkeletonGraphicTest, SetAlphaWritesOnlyAlpha) {
    graphic->setColor({0.5f, 0.25f, 1, 1});
    graphic->SetAlpha(0.3f);
    EXPECT_EQ(graphic->color(), (engine::Color{0.5f, 0.25f, 1, 0.3f}));
}

// The grey material is made on first use and kept, so switching on, off and on again yields the
// same pointer and a copy count of 1. Switching off must hand back the graphic's own material
// object, not an equal one.
TEST_F(SkeletonGraphicTest, GreyCopyIsMadeOnceAndOwnMaterialReturns) {
    const auto own = graphic->material();
    graphic->setIsUseGrayMat(true);
    const auto gray = graphic->material();
    EXPECT_NE(gray, own);
    EXPECT_EQ(gray->name(), "Default Gray UI");
    EXPECT_TRUE(gray->hideAndDontSave);
    EXPECT_TRUE(gray->keywords.count(engine::Graphic::kGrayKeyword));
    graphic->setIsUseGrayMat(false);
    EXPECT_EQ(graphic->material(), own);
    graphic->setIsUseGrayMat(true);
    EXPECT_EQ(graphic->material(), gray);
    EXPECT_EQ(graphic->grayCopiesMade(), 1);
}

// The payload "x" is not JSON. The failure shows up as null from GetState and SetAnimation, not as
// an exception, and Update still has to be callable without a state.
TEST_F(SkeletonGraphicTest, UnreadableDataLeavesItInvalid) {
    graphic->skeletonDataAsset->skeletonJson = std::make_shared<engine::TextAsset>("bad", std::vector<std::uint8_t>{'x'});
    EXPECT_EQ(graphic->GetState(), nullptr);
    EXPECT_EQ(graphic->SetAnimation(0, "walk", true), nullptr);
    graphic->Update(1);
}

}  // namespace
