/*
 * Tests the sprite flipbook player with atlases that are packed into bundles and loaded through
 * the resource code. Play answers at once whether it accepts a clip, while the atlas arrives some
 * frames later, so tests that look at sprites run short frames until the player holds it. Two
 * things are followed: which sprite the renderer shows, and how many references the atlas loader
 * has, since the player must give back a load that it doesn't keep.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "core/lua/LuaAnimationEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/KitComponents.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/loaders/AbstractLoader.h"
#include "tests/support/LoaderFixture.h"
#include "ui/animation/Sprite2DAnimator.h"

namespace {

using engine::GameObject;
using nlohmann::json;

json Ref(const std::string& asset, const std::string& kind) { return {{"asset", asset}, {"kind", kind}}; }

// Two multi-page atlas templates in bundles: "ui/fx1/fx1" with the sprites a0, a1, a2 and
// "ui/fx2/fx2" with b0; and a player on a sprite renderer with a Lua event receiver.
class FlipbookPlayer : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // The prefabs name MulSpriteAtlas and its fields as text, so component types and fields
        // must be registered before an atlas is loaded.
        engine::RegisterKitComponents();
        MulSpriteAtlas::RegisterTemplateFields();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        auto source = Source();
        source.File("src/tex.rgba", std::string(16, '\xff'));
        source.File("src/mat.mat", json{{"shader", "UI/Default"}}.dump());
        Atlas(source, "fx1", {"a0", "a1", "a2"});
        Atlas(source, "fx2", {"b0"});
        Install(source);
        GameObject* object = GameObject::Create("hero");
        renderer = object->AddComponent<engine::SpriteRenderer>();
        events = object->AddComponent<LuaAnimationEvent>();
        events->setCallback([this](const std::string& name) { raised.push_back(name); });
        player = object->AddComponent<Sprite2DAnimator>();
        // Set before the first frame, so that no clip starts until a test asks for it.
        player->autoPlay = false;
        player->spRenderer = renderer;
        player->luaAnimeEvent = events;
    }

    // Writes one bundle holding a texture, a material, the sprites and a prefab whose
    // MulSpriteAtlas has a single page. The page refers to the material and sprites by name and
    // kind, so those names must match the entries in assets. The bundle ui/fx1.bytes with its
    // prefab fx1 is what a clip asks for as ui/fx1/fx1.
    static void Atlas(packfixture::SourceFolder& source, const std::string& name, const std::vector<std::string>& sprites) {
        json refs = json::array();
        json assets = {{{"file", "src/tex.rgba"}, {"type", "Texture2D"}, {"name", "tex"}, {"width", 2}, {"height", 2}},
                       {{"file", "src/mat.mat"}, {"type", "Material"}, {"name", name + "_mat"}}};
        for (const auto& sprite : sprites) {
            refs.push_back(Ref(sprite, "Sprite"));
            assets.push_back({{"type", "Sprite"}, {"name", sprite}, {"texture", "tex"}});
        }
        json page = {{"material", Ref(name + "_mat", "Material")}, {"clipMaterial", Ref(name + "_mat", "Material")}, {"mSprites", refs}};
        json prefab = {{"components", {{{"type", "MulSpriteAtlas"}, {"fields", {{"mAtlases", {page}}}}}}}};
        source.File("src/" + name + ".prefab", prefab.dump());
        assets.push_back({{"file", "src/" + name + ".prefab"}, {"type", "GameObject"}});
        source.Bundle({{"url", "ui/" + name + ".bytes"}, {"assets", assets}});
    }

    // The object's name is the clip's name for Play, and the order of calls is its index: the
    // first clip made is 0.
    Sprite2DAnimation* Clip(const std::string& name, const std::string& atlas, std::vector<std::string> sprites, bool loop) {
        auto* clip = GameObject::Create(name)->AddComponent<Sprite2DAnimation>();
        clip->atlas = "ui/" + atlas + "/" + atlas;
        clip->sprites = std::move(sprites);
        clip->loop = loop;
        player->animations.push_back(clip);
        return clip;
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name() : "-"; }
    // Lets a load finish in at most 20 frames of 1 ms. That is 20 ms in all, less than the 50 ms a
    // sprite lasts at 20 frames a second, so waiting doesn't move the animation on. A failed
    // assertion here ends this helper, not the test that called it.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20 && !done(); ++i) Frames(1, 0.001f);
        ASSERT_TRUE(done());
    }

    engine::SpriteRenderer* renderer = nullptr;
    LuaAnimationEvent* events = nullptr;
    Sprite2DAnimator* player = nullptr;
    std::vector<std::string> raised;
};

struct StartCase {
    const char* name;
    int rate;
    float normalize;
    float timer;
};

std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << c.name; }

class StartFrames : public FlipbookPlayer, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartFrames, StartAtTheWholeFrameOfTheFraction) {
    const StartCase& p = GetParam();
    Sprite2DAnimation* clip = Clip("idle", "fx1", std::vector<std::string>(20, "a0"), true);
    clip->frame = p.rate;
    ASSERT_TRUE(player->Play(clip, p.normalize));
    EXPECT_NEAR(player->mTimer, p.timer, 1e-5f);
    EXPECT_EQ(player->mFrame, std::max(1, p.rate));
}

// At 20 frames a second a frame lasts 0.05 s. Half of the last index 19 is 9.5, cut to 9, and 9 x
// 0.05 = 0.45 s; all of it is 19 x 0.05 = 0.95 s. A rate of 0 is raised to 1, and half then still
// starts at 0.
INSTANTIATE_TEST_SUITE_P(Sprite2DAnimator, StartFrames,
                         ::testing::Values(StartCase{"HalfOfTwentyIsFrameNine", 20, 0.5f, 0.45f},
                                           StartCase{"FromTheStart", 20, 0, 0},
                                           StartCase{"AllTheWayIsTheLastFrame", 20, 1, 0.95f},
                                           StartCase{"ARateOfZeroCountsAsOne", 0, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipbookPlayer, PlayRefusesWhatItCannotPlay) {
    Clip("empty", "fx1", {}, true);
    EXPECT_FALSE(player->Play(static_cast<Sprite2DAnimation*>(nullptr), 0));
    // With one clip in the list, 0 is a valid index but its clip has no sprites; 1 and -1 lie
    // outside the list.
    EXPECT_FALSE(player->Play(0, 0)) << "a clip without sprites";
    EXPECT_FALSE(player->Play(1, 0));
    EXPECT_FALSE(player->Play(-1, 0));
    EXPECT_FALSE(player->Play(std::string("walk"), 0));
    EXPECT_FALSE(player->isPlaying());
}

struct SequenceCase {
    const char* name;
    bool loop;
    std::vector<std::string> shown;
    std::vector<std::string> events;
};

std::ostream& operator<<(std::ostream& os, const SequenceCase& c) { return os << c.name; }

class Sequences : public FlipbookPlayer, public ::testing::WithParamInterface<SequenceCase> {};

// Three sprites at 20 frames a second, one frame step per 0.05 s, an event on the last frame.
// Play shows the first frame and counts the frame time just past.
TEST_P(Sequences, ShowEachFrameInTurnAndRaiseTheLastFramesEventOnce) {
    const SequenceCase& p = GetParam();
    Sprite2DAnimation* clip = Clip("hit", "fx1", {"a0", "a1", "a2"}, p.loop);
    // Two records name frame 2; the later wins, so early is not raised.
    clip->frameEvents = std::vector<Sprite2DAnimation::FrameEvent>{{2, "early"}, {2, "impact"}};
    ASSERT_TRUE(player->Play(std::string("hit"), 0));
    FramesUntil([&] { return static_cast<bool>(player->_mulSpriteAtlas); });
    // The first Play only brings in the atlas. Stopping and playing again with the atlas held
    // makes a0 appear at once and starts the timing from zero, so each 0.05 s step below is one
    // sprite.
    player->Stop();
    Frames(1, 0.05f);
    ASSERT_TRUE(player->Play(clip, 0));
    std::vector<std::string> shown{Shown()};
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.05f);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, p.shown);
    EXPECT_EQ(raised, p.events);
    EXPECT_EQ(player->isPlaying(), p.loop);
}

// Four steps after a0 reach a2 once in either case. The loop goes on with a0 and a1; the other
// clip stays on a2, stops playing and doesn't raise the event again while the picture stays.
INSTANTIATE_TEST_SUITE_P(Sprite2DAnimator, Sequences,
                         ::testing::Values(SequenceCase{"Looping", true, {"a0", "a1", "a2", "a0", "a1"}, {"impact"}},
                                           SequenceCase{"Once", false, {"a0", "a1", "a2", "a2", "a2"}, {"impact"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipbookPlayer, AClipOfAnotherAtlasLoadsThatAtlasAndGivesBackTheFirst) {
    Clip("idle", "fx1", {"a0", "a1"}, true);
    Clip("cast", "fx2", {"b0"}, true);
    ASSERT_TRUE(player->Play(std::string("idle"), 0));
    FramesUntil([&] { return player->_loader != nullptr; });
    const std::shared_ptr<AbstractLoader> first = player->_loader;
    const int heldBefore = first->RefCount();
    ASSERT_TRUE(player->Play(std::string("cast"), 0));
    FramesUntil([&] { return player->_loader != first; });
    EXPECT_EQ(first->RefCount(), heldBefore - 1) << "the first atlas was given back";
    Frames(2, 0.05f);
    EXPECT_EQ(Shown(), "b0") << "shown from the new atlas at the next frame change";
    ASSERT_TRUE(player->Play(std::string("cast"), 0));
    const std::shared_ptr<AbstractLoader> second = player->_loader;
    const int heldSecond = second->RefCount();
    Frames(3, 0.001f);
    EXPECT_EQ(player->_loader, second);
    EXPECT_EQ(second->RefCount(), heldSecond) << "a second load of the atlas held is given back at once";
}

TEST_F(FlipbookPlayer, ALoadEndingAfterAStopOrTheEndOfThePlayerIsGivenBack) {
    Clip("idle", "fx1", {"a0"}, true);
    ASSERT_TRUE(player->Play(std::string("idle"), 0));
    // No frame runs between Play and Stop, so the load ends after the stop and its result must not
    // be kept.
    player->Stop();
    Frames(5, 0.001f);
    EXPECT_EQ(player->_loader, nullptr);
    EXPECT_EQ(Shown(), "-");
    ASSERT_TRUE(player->Play(std::string("idle"), 0));
    FramesUntil([&] { return player->_loader != nullptr; });
    const std::shared_ptr<AbstractLoader> held = player->_loader;
    const int count = held->RefCount();
    engine::Object::Destroy(player->gameObject());
    Frames(1);
    EXPECT_EQ(held->RefCount(), count - 1);
}

TEST_F(FlipbookPlayer, StartsTheCurrentOrFirstClipAndMirrorsByTheFlipNode) {
    Clip("idle", "fx1", {"a0"}, true);
    Sprite2DAnimation* walk = Clip("walk", "fx1", {"a1"}, true);
    walk->flip = true;
    GameObject* mirror = GameObject::Create("mirror");
    auto* other = GameObject::Create("other")->AddComponent<Sprite2DAnimator>();
    other->spRenderer = GameObject::Create("r")->AddComponent<engine::SpriteRenderer>();
    other->animations = player->animations;
    // With a current clip set, auto play starts that one; player has none and takes the first in
    // its list.
    other->currAnimation = walk;
    other->flip = mirror->transform();
    player->autoPlay = true;
    Frames(1);
    EXPECT_TRUE(player->IsPlaying("idle"));
    EXPECT_TRUE(other->IsPlaying("walk"));
    // walk asks to be mirrored: a flip node takes the mirrored scale and leaves the renderer's
    // flipX off.
    EXPECT_EQ(mirror->transform()->localScale(), Sprite2DAnimator::VEC3_FLIP);
    EXPECT_FALSE(other->spRenderer->flipX);
    player->Play(walk, 0);
    EXPECT_TRUE(renderer->flipX) << "without a flip node the renderer mirrors";
    player->Pause();
    EXPECT_FALSE(player->enabled());
    player->Resume();
    EXPECT_TRUE(player->enabled());
}

TEST_F(FlipbookPlayer, FrameEventsAreLookedUpByFrameAndTheLaterRecordWins) {
    Sprite2DAnimation* clip = Clip("idle", "fx1", {"a0"}, true);
    EXPECT_FALSE(clip->HasFrameEvent());
    EXPECT_EQ(clip->GetFrameEventName(0), std::nullopt);
    clip->frameEvents = std::vector<Sprite2DAnimation::FrameEvent>{};
    // An empty list counts as no events, the same as a list that isn't set.
    EXPECT_FALSE(clip->HasFrameEvent());
    clip->frameEvents->push_back({1, "a"});
    clip->frameEvents->push_back({1, "b"});
    EXPECT_TRUE(clip->HasFrameEvent());
    EXPECT_EQ(clip->GetFrameEventName(1), "b");
    EXPECT_EQ(clip->GetFrameEventName(0), std::nullopt);
}

}  // namespace
