/*
 * Tests the skeleton player through what it leaves on the graphic beside it: track entries, freeze
 * flag, mesh, material and slot attachments. The fixture builds the hero, adds the player and runs
 * one frame to start it; a test then calls the player and steps the world by 0.1 s a frame. The
 * expected numbers rest on the hero's data: walk lasts 1 s and idle 2 s. Image swaps can wait for
 * a texture, in which case they are finished in a later frame.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/RawImage.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SkeletonFixture.h"
#include "tests/support/WorldTest.h"
#include "ui/animation/SpineAnim.h"

namespace {

using namespace engine::skeleton;

// A started player on the hero skeleton; the world ticks at 0.1 s.
class SkeletonPlayer : public testsupport::WorldTest {
protected:
    void SetUp() override {
        object = engine::GameObject::CreateUI("hero");
        graphic = skeletonfixture::AddHero(*object);
        player = object->AddComponent<SpineAnim>();
        // Without this frame the player isn't started, and calls such as AddEvent or TimeScale
        // throw std::logic_error.
        Frames(1);
    }
    void Step(int frames) { Frames(frames, 0.1f); }
    std::shared_ptr<engine::Texture2D> Texture(const std::string& name) {
        // 128 bytes are 8 x 4 pixels of 4 bytes; the size and the name come back in the attachment
        // made from the texture.
        return std::make_shared<engine::Texture2D>(name, 8, 4, std::vector<std::uint8_t>(128, 0xff));
    }
    // The image has no texture yet, so a swap to it has to wait until a test sets one.
    engine::RawImage* Raw(const std::string& name) {
        return engine::GameObject::CreateUI(name, object->transform())->AddComponent<engine::RawImage>();
    }
    engine::GameObject* object = nullptr;
    SkeletonGraphic* graphic = nullptr;
    SpineAnim* player = nullptr;
};

// times goes to Play, where 0 means loop; frames is how many 0.1 s steps run before count and
// calls are compared.
struct CompletionCase {
    const char* name;
    int times;
    int frames;
    int expectedCount;
    int expectedCalls;
};

class SkeletonCompletion : public SkeletonPlayer, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(SkeletonCompletion, ListenerCountsAndFiresAtNeedTimes) {
    const CompletionCase& c = GetParam();
    player->Play("walk", c.times);
    int calls = 0;
    player->AddCompleteListener("ignored", [&] { ++calls; });
    Step(c.frames);
    EXPECT_EQ(player->count, c.expectedCount);
    EXPECT_EQ(calls, c.expectedCalls);
}

// 35 frames are 3.5 s, so a 1 s walk could end three times. The loop counts none of its passes.
// Played once, it ends and calls the listener. With 2 the track doesn't loop: it holds after the
// first end, so the count stays at 1, short of the 2 needed for the call.
INSTANTIATE_TEST_SUITE_P(Times, SkeletonCompletion,
                         ::testing::Values(CompletionCase{"LoopNeverFires", 0, 35, 0, 0},
                                           CompletionCase{"OnceFiresOnce", 1, 35, 1, 1},
                                           CompletionCase{"TwiceHoldsAndCountsOne", 2, 35, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonPlayer, PlayShowsTheFirstPoseAtOnceAndResetsTheCount) {
    player->Play("walk", 1);
    player->count = 5;
    player->Play("idle", 0);
    EXPECT_EQ(player->count, 0);
    EXPECT_EQ(player->needTimes, 0);
    EXPECT_TRUE(graphic->GetTrackEntry(0)->loop);
    // No frame has run since Play, so the mesh must have been built inside it.
    EXPECT_FALSE(graphic->verticesDirty());
    EXPECT_EQ(graphic->mesh().currentVertCount(), 4);
}

TEST_F(SkeletonPlayer, PauseAtFrameUsesWholeSecondsAndFreezes) {
    // Frames count at 30 a second and the division drops the rest: 29 / 30 gives 0 s, 30 / 30
    // gives 1 s, 45 / 30 gives 1 s and not 1.5 s.
    const std::vector<std::pair<int, float>> cases = {{29, 0}, {30, 1}, {45, 1}};
    for (const auto& [frame, seconds] : cases) {
        player->PauseAtFrame("idle", frame);
        EXPECT_FLOAT_EQ(graphic->GetTrackEntry(0)->AnimationTime(), seconds) << frame;
        Step(3);
        EXPECT_FLOAT_EQ(graphic->GetTrackEntry(0)->AnimationTime(), seconds) << frame;
        EXPECT_TRUE(graphic->freeze);
    }
    // Resume goes on from the frozen time: 1 s plus one step of 0.1 s.
    player->Resume();
    Step(1);
    EXPECT_NEAR(graphic->GetTrackEntry(0)->AnimationTime(), 1.1f, 1e-4);
}

TEST_F(SkeletonPlayer, PlayAtTimeClearsTracksAndStartsLater) {
    player->PlayOnTrack(1, "idle", 0);
    player->Pause();
    player->PlayAtTime("idle", 1, 1.5f);
    EXPECT_EQ(graphic->GetTrackEntry(1), nullptr);
    EXPECT_FLOAT_EQ(graphic->GetTrackEntry(0)->trackTime, 1.5f);
    EXPECT_FALSE(graphic->freeze);
    int calls = 0;
    player->AddCompleteListener("", [&] { ++calls; });
    // From 1.5 s, 0.6 s of steps pass the end of the 2 s idle once.
    Step(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonPlayer, PlayOnTrackOnceClearsTheTrackOtherTimesHold) {
    player->PlayOnTrack(1, "walk", 1);
    player->PlayOnTrack(2, "walk", 2);
    // 1.2 s run past the end of walk. Track 1, played once, is emptied; track 2 keeps its entry,
    // held at the last pose at 1 s.
    Step(12);
    EXPECT_EQ(graphic->GetTrackEntry(1), nullptr);
    ASSERT_NE(graphic->GetTrackEntry(2), nullptr);
    EXPECT_FLOAT_EQ(graphic->GetTrackEntry(2)->AnimationTime(), 1);
}

TEST_F(SkeletonPlayer, EventsOfTrackZeroReachTheCallback) {
    player->Play("walk", 0);
    std::vector<std::string> events;
    player->AddEvent([&](const EventData& e) { events.push_back(e.name + e.stringValue); });
    // 1.6 s cover one pass of the loop and part of the next, and hit is met in both; each entry is
    // the event's name joined to its string.
    Step(16);
    EXPECT_EQ(events, (std::vector<std::string>{"hitboom", "hitboom"}));
}

TEST_F(SkeletonPlayer, ReverseStopAndDataQueries) {
    player->Play("walk", 1);
    player->SetReverse();
    EXPECT_FLOAT_EQ(graphic->GetTrackEntry(0)->timeScale, -1);
    EXPECT_FLOAT_EQ(player->GetAnimationTime("idle"), 2);
    EXPECT_THROW(player->GetAnimationTime("fly"), std::logic_error);
    EXPECT_TRUE(player->HasAnimationName("walk"));
    EXPECT_FALSE(player->HasAnimationName("fly"));
    EXPECT_EQ(player->GetBone("arm")->parent, "root");
    EXPECT_EQ(player->GetSlot("nope"), nullptr);
    EXPECT_EQ(player->FindEvent("hit")->intValue, 3);
    player->Stop();
    EXPECT_EQ(graphic->GetTrackEntry(0), nullptr);
    // Reversing acts on the entry of track 0, which Stop has just removed.
    EXPECT_THROW(player->SetReverse(), std::logic_error);
}

TEST_F(SkeletonPlayer, CallsBeforeStartAreScriptErrors) {
    // No frame runs after this object is made, so its player isn't started.
    auto* early = engine::GameObject::CreateUI("early")->AddComponent<SpineAnim>();
    EXPECT_THROW(early->AddEvent([](const EventData&) {}), std::logic_error);
    EXPECT_THROW(early->TimeScale(), std::logic_error);
    EXPECT_THROW(early->Play("walk", 1), std::logic_error);  // no skeleton on its object at all
    EXPECT_THROW(early->ChangeAttachment("body", Raw("r")), std::logic_error);
}

TEST_F(SkeletonPlayer, FillColorAlphaTimeScaleAndGrey) {
    player->setFillColor({0.5f, 0.5f, 1, 1});
    EXPECT_EQ(player->FillColor(), (engine::Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(graphic->color(), (engine::Color{0.5f, 0.5f, 1, 1}));
    player->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(graphic->color().a, 0.25f);
    player->setTimeScale(2);
    EXPECT_FLOAT_EQ(player->TimeScale(), 2);
    const auto own = graphic->material();
    player->setIsUseGrayMat(true);
    const auto gray = graphic->material();
    // Switching grey off puts the graphic's own material back; switching it on again reuses the
    // first grey copy, so the count of copies stays 1.
    player->setIsUseGrayMat(false);
    EXPECT_EQ(graphic->material(), own);
    player->setIsUseGrayMat(true);
    EXPECT_EQ(graphic->material(), gray);
    EXPECT_EQ(graphic->grayCopiesMade(), 1);
}

TEST_F(SkeletonPlayer, UnknownSlotIsAnArgumentError) {
    try {
        player->ChangeAttachment("wing", Raw("r"));
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("slot cannot be null.wing"), std::string::npos) << text;
        EXPECT_NE(text.find("changeAttachment"), std::string::npos) << text;
    }
}

TEST_F(SkeletonPlayer, AttachmentsWaitForTheirTextureAndTheLaterWins) {
    engine::RawImage* first = Raw("first");
    engine::RawImage* second = Raw("second");
    player->ChangeAttachment("hand", first);
    player->ChangeAttachment("hand", second);
    Step(1);
    EXPECT_EQ(graphic->skeleton()->FindSlot("hand")->attachment(), nullptr);
    // Both requests name the same slot, so the later replaces the earlier in the waiting list, and
    // a texture for the first image changes nothing.
    EXPECT_EQ(player->waitChangeUITextures.size(), 1u);
    first->setTexture(Texture("one"));
    Step(1);
    EXPECT_EQ(graphic->skeleton()->FindSlot("hand")->attachment(), nullptr);
    second->setTexture(Texture("two"));
    Step(1);
    const auto* image = dynamic_cast<RegionAttachment*>(graphic->skeleton()->FindSlot("hand")->attachment().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name(), "two");
    EXPECT_FLOAT_EQ(image->width, 8);
    // The region's v runs from 1 down to 0, with top and bottom swapped.
    EXPECT_FLOAT_EQ(image->region->v, 1);
    EXPECT_FLOAT_EQ(image->region->v2, 0);
    EXPECT_EQ(image->region->page->uWrap, TextureWrap::ClampToEdge);
    EXPECT_TRUE(player->waitChangeUITextures.empty());
}

TEST_F(SkeletonPlayer, RegionAndMeshImagesAreReplacedKeepingTheirShape) {
    auto* body = dynamic_cast<RegionAttachment*>(graphic->skeleton()->FindSlot("body")->attachment().get());
    body->x = 3;
    body->rotation = 90;
    auto mesh = std::make_shared<MeshAttachment>("capeMesh");
    mesh->triangles = {0, 1, 2};
    mesh->regionUVs = {0, 0, 1, 1};
    mesh->hullLength = 3;
    graphic->skeleton()->FindSlot("cape")->setAttachment(mesh);
    engine::RawImage* raw = Raw("r");
    raw->setTexture(Texture("skin"));
    player->ChangeAttachment("body", raw);
    player->ChangeAttachment("cape", raw);
    const auto* newBody = dynamic_cast<RegionAttachment*>(graphic->skeleton()->FindSlot("body")->attachment().get());
    ASSERT_NE(newBody, body);
    EXPECT_EQ(newBody->name(), "body");
    EXPECT_FLOAT_EQ(newBody->x, 3);
    EXPECT_FLOAT_EQ(newBody->rotation, 90);
    EXPECT_EQ(newBody->region->width, 8);
    const auto* newCape = dynamic_cast<MeshAttachment*>(graphic->skeleton()->FindSlot("cape")->attachment().get());
    ASSERT_NE(newCape, nullptr);
    EXPECT_EQ(newCape->name(), "capeMesh");
    EXPECT_EQ(newCape->triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(newCape->hullLength, 3);
    EXPECT_FLOAT_EQ(newCape->width, 10);
    EXPECT_EQ(newCape->uvs.size(), 4u);
    // One page and material per texture.
    EXPECT_EQ(newCape->region->page, newBody->region->page);
    EXPECT_EQ(newBody->region->page->material->shader()->name(), "UI/Default");
}

TEST_F(SkeletonPlayer, RegionPositionMovesScalesAndTurns) {
    player->ChangeRegionAttachmentPosition("body", {1, 2, 9}, {2, 3, 9}, 45);
    // Offsets add up over calls: x is 1 + 1 = 2 and y 2 + 0 = 2. Scale and rotation are set
    // instead, so they end at 3 and 45, not 9 and 90.
    player->ChangeRegionAttachmentPosition("body", {1, 0, 0}, {2, 3, 9}, 45);
    const auto* body = dynamic_cast<RegionAttachment*>(graphic->skeleton()->FindSlot("body")->attachment().get());
    EXPECT_FLOAT_EQ(body->x, 2);
    EXPECT_FLOAT_EQ(body->y, 2);
    EXPECT_FLOAT_EQ(body->scaleY, 3);
    EXPECT_FLOAT_EQ(body->rotation, 45);
    player->ChangeRegionAttachmentPosition("hand", {1, 1, 1}, {1, 1, 1}, 0);  // shows nothing: no change
    EXPECT_THROW(player->ChangeRegionAttachmentPosition("wing", {}, {}, 0), std::invalid_argument);
}

TEST_F(SkeletonPlayer, InitializeReloadsFromTheDataAsset) {
    player->Play("walk", 0);
    player->Initialize();
    EXPECT_TRUE(graphic->IsValid());
    EXPECT_EQ(graphic->GetTrackEntry(0), nullptr);
    EXPECT_TRUE(graphic->skeletonDataAsset->atlasAssets[0]->regions.empty());
}

}  // namespace
