/*
 * Tests the sprite animation for canvas images in two settings. Atlases built in memory serve the
 * checks of which sprites a prefix picks, in what order, and how frame time turns into a frame
 * index. Packed atlases loaded through ResManager serve ResetAtlas, where the reference count of
 * the loader shows whether the player holds or gives back an atlas. Players can share a static
 * pool that groups an atlas's sprites by name, so the in-memory fixture clears it after each test.
 */
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "resources/ResManager.h"
#include "resources/loaders/AbstractLoader.h"
#include "tests/support/LoaderFixture.h"
#include "tests/support/WorldTest.h"
#include "ui/animation/UGUISpriteAnimation.h"

namespace {

using engine::GameObject;
using engine::Sprite;
using engine::SpriteAtlas;

// The sprites have no texture, since tests look at names. The map drops duplicate names and sorts
// by bytes, so an order other than byte order must come from the player.
std::shared_ptr<SpriteAtlas> Atlas(const std::string& name, const std::vector<std::string>& sprites) {
    std::map<std::string, std::shared_ptr<Sprite>> byName;
    for (const auto& sprite : sprites) byName[sprite] = std::make_shared<Sprite>(sprite, nullptr, engine::SpriteRect{0, 0, 8, 4});
    return std::make_shared<SpriteAtlas>(name, std::move(byName));
}

std::vector<std::string> Names(const UGUISpriteAnimation::SpriteList& sprites) {
    std::vector<std::string> names;
    for (const auto& sprite : sprites) names.push_back(sprite->name());
    return names;
}

class SpriteFlipbook : public testsupport::WorldTest {
protected:
    ~SpriteFlipbook() override { UGUISpriteAnimation::ClearPool(); }

    // RebuildSpriteList works from the fields set above it, so it comes last; the player returned
    // has its list without a frame having run.
    UGUISpriteAnimation* Player(std::shared_ptr<SpriteAtlas> atlas, const std::string& prefix, bool pool) {
        GameObject* object = GameObject::Create("fx");
        object->AddComponent<engine::Image>();
        auto* player = object->AddComponent<UGUISpriteAnimation>();
        player->mAtlas = std::move(atlas);
        player->mPrefix = prefix;
        player->isUseStaticPool = pool;
        player->RebuildSpriteList();
        return player;
    }

    std::shared_ptr<SpriteAtlas> fx = Atlas("fx", {"fx_fire_02", "fx_smoke_01", "fx_fire_01", "fx_fire_10"});
};

struct PrefixCase {
    const char* name;
    const char* prefix;
    bool pool;
    std::vector<std::string> sprites;
};

std::ostream& operator<<(std::ostream& os, const PrefixCase& c) { return os << c.name; }

class Prefixes : public SpriteFlipbook, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(Prefixes, PickTheSpritesInNameOrder) {
    const PrefixCase& p = GetParam();
    EXPECT_EQ(Names(Player(fx, p.prefix, p.pool)->mSpriteNames), p.sprites);
}

// The pool looks a prefix up as a whole group key, so fx_fire without its last underscore finds
// nothing. Without the pool the prefix is matched against the start of each name: fx_fire finds
// the three fire sprites and an empty prefix takes all four.
INSTANTIATE_TEST_SUITE_P(
    UGUISpriteAnimation, Prefixes,
    ::testing::Values(PrefixCase{"PooledGroupKey", "fx_fire_", true, {"fx_fire_01", "fx_fire_02", "fx_fire_10"}},
                      PrefixCase{"PooledWithoutTheUnderscore", "fx_fire", true, {}},
                      PrefixCase{"PlainStartOfName", "fx_fire", false, {"fx_fire_01", "fx_fire_02", "fx_fire_10"}},
                      PrefixCase{"PlainEmptyTakesAll", "", false, {"fx_fire_01", "fx_fire_02", "fx_fire_10", "fx_smoke_01"}},
                      PrefixCase{"PooledOtherGroup", "fx_smoke_", true, {"fx_smoke_01"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames follow the order people read, not the bytes: a letter before its capital, both before the next letter.
TEST_F(SpriteFlipbook, FramesAreOrderedByCollationNotByBytes) {
    const auto atlas = Atlas("cased", {"fx_b", "fx_A", "fx_a"});
    EXPECT_EQ(Names(Player(atlas, "fx_", false)->mSpriteNames), (std::vector<std::string>{"fx_a", "fx_A", "fx_b"}));
}

TEST_F(SpriteFlipbook, PoolKeysWorkForNamesWithoutTwoPartsAndSameNamedAtlasesKeepTheirOwn) {
    auto odd = Atlas("fx", {"spark", "glow_1", "glow_2"});
    // A key is the first two parts of a name, each followed by an underscore; a name of one or two
    // parts is used whole with an underscore added.
    EXPECT_EQ(UGUISpriteAnimation::GroupKey("spark"), "spark_");
    EXPECT_EQ(UGUISpriteAnimation::GroupKey("glow_1"), "glow_1_");
    EXPECT_EQ(UGUISpriteAnimation::GroupKey("fx_fire_01"), "fx_fire_");
    EXPECT_EQ(Names(Player(odd, "spark_", true)->mSpriteNames), (std::vector<std::string>{"spark"}));
    EXPECT_EQ(Names(Player(fx, "fx_fire_", true)->mSpriteNames).size(), 3u) << "another atlas of the same name";
    // Both atlases are called fx, so the pool must tell them apart by more than the name.
    EXPECT_EQ(UGUISpriteAnimation::atalsNameDic().size(), 2u);
}

TEST_F(SpriteFlipbook, APooledAtlasIsGroupedOnceAndARestartEmptiesThePool) {
    Player(fx, "fx_fire_", true);
    auto* second = Player(fx, "fx_smoke_", true);
    EXPECT_EQ(UGUISpriteAnimation::atalsNameDic().size(), 1u);
    EXPECT_EQ(UGUISpriteAnimation::atalsNameDic().begin()->second.groups.size(), 2u);
    UGUISpriteAnimation::ClearPool();
    EXPECT_TRUE(UGUISpriteAnimation::atalsNameDic().empty());
    second->setNamePrefix("fx_fire_");
    EXPECT_EQ(second->frames(), 3) << "a new prefix rebuilds the list";
}

TEST_F(SpriteFlipbook, FramesAccumulateInUnscaledTimeAndAHitchCountsAsOneSecond) {
    UGUISpriteAnimation* player = Player(Atlas("a", {"f_0", "f_1", "f_2", "f_3", "f_4", "f_5"}), "f_", false);
    player->mLoop = true;
    Frames(1, 0.12f);
    // At the default rate a frame lasts 1/30 s: 0.12 s gives 3 steps of 0.0333 s, 0.1 s in all,
    // and leaves 0.02 s in mDelta for the next frame.
    EXPECT_EQ(player->frameIndex, 3);
    EXPECT_NEAR(player->mDelta, 0.02f, 1e-4f);
    auto* image = player->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite()->name(), "f_3");
    UGUISpriteAnimation* hitched = Player(Atlas("b", {"f_0", "f_1", "f_2", "f_3", "f_4", "f_5", "f_6"}), "f_", false);
    UGUISpriteAnimation* second = Player(Atlas("c", {"f_0", "f_1", "f_2", "f_3", "f_4", "f_5", "f_6"}), "f_", false);
    // The two players take turns, so hitched sees just the 5 s frame and second just the 1 s one.
    // Seven sprites keep the results apart if the cap were missing: 30 steps give 30 % 7 = 2 and
    // 150 steps 150 % 7 = 3, while with six both would give 0.
    second->setEnabled(false);
    Frames(1, 5.0f);
    hitched->setEnabled(false);
    second->setEnabled(true);
    Frames(1, 1.0f);
    EXPECT_EQ(hitched->frameIndex, second->frameIndex) << "a 5 s frame advances as a 1 s one";
    EXPECT_FLOAT_EQ(hitched->mDelta, second->mDelta);
}

TEST_F(SpriteFlipbook, ANonLoopingAnimationStopsOnItsLastFrame) {
    UGUISpriteAnimation* player = Player(Atlas("a", {"f_0", "f_1", "f_2"}), "f_", false);
    player->mLoop = false;
    player->mFPS = 10;
    auto* image = player->gameObject()->GetComponent<engine::Image>();
    // Each 0.101 s frame is just over the 0.1 s a sprite lasts at 10 a second, so five of them run
    // past the three sprites. The index goes back to 0 at the end while the image keeps f_2.
    Frames(5, 0.101f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frameIndex, 0);
    EXPECT_EQ(image->sprite()->name(), "f_2");
    player->ResetToBeginning();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(image->sprite()->name(), "f_0");
}

// Packed atlases "ui/fx1/fx1" (f_0, f_1) and "ui/fx2/fx2" (f_0) for ResetAtlas.
class AtlasReset : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        auto source = Source();
        source.File("src/tex.rgba", std::string(16, '\xff'));
        Bundle(source, "fx1", {"f_0", "f_1"});
        Bundle(source, "fx2", {"f_0"});
        Install(source);
        GameObject* object = GameObject::Create("fx");
        object->AddComponent<engine::Image>();
        player = object->AddComponent<UGUISpriteAnimation>();
        player->mPrefix = "f_";
    }
    static void Bundle(packfixture::SourceFolder& source, const std::string& name, const std::vector<std::string>& sprites) {
        nlohmann::json assets = {{{"file", "src/tex.rgba"}, {"type", "Texture2D"}, {"name", "tex"}, {"width", 2}, {"height", 2}}};
        for (const auto& sprite : sprites) assets.push_back({{"type", "Sprite"}, {"name", sprite}, {"texture", "tex"}});
        source.File("src/" + name + ".atlas", nlohmann::json{{"sprites", sprites}}.dump());
        assets.push_back({{"file", "src/" + name + ".atlas"}, {"type", "SpriteAtlas"}});
        source.Bundle({{"url", "ui/" + name + ".bytes"}, {"assets", assets}});
    }
    // The loader of an atlas, with the reference this look-up took given back.
    std::shared_ptr<AbstractLoader> LoaderOf(const std::string& path) {
        std::shared_ptr<AbstractLoader> found;
        ResManager::LoadAssetAsync(path, engine::AssetType::SpriteAtlas, [&found](bool, const auto&, const auto& loader) { found = loader; });
        // The result is null when the load hasn't ended within 20 frames, hence the assertions in
        // the callers.
        for (int i = 0; i < 20 && !found; ++i) Frames(1, 0.001f);
        if (found) found->Release();
        return found;
    }
    // Waits for the frame count to change, so the new atlas must have a different number of
    // matching sprites than the one shown: 2 for fx1, then 1 for fx2.
    void ResetTo(const std::string& path, int frames) {
        player->ResetAtlas(path);
        for (int i = 0; i < 20 && player->frames() != frames; ++i) Frames(1, 0.001f);
        ASSERT_EQ(player->frames(), frames) << path;
    }

    UGUISpriteAnimation* player = nullptr;
};

TEST_F(AtlasReset, TheAtlasShownIsHeldUntilItIsReplacedOrThePlayerIsDestroyed) {
    ResetTo("ui/fx1/fx1", 2);
    const std::shared_ptr<AbstractLoader> first = LoaderOf("ui/fx1/fx1");
    ASSERT_NE(first, nullptr);
    // With the look-up's reference returned, the one left is the player's.
    EXPECT_EQ(first->RefCount(), 1);
    ResetTo("ui/fx2/fx2", 1);
    EXPECT_EQ(first->RefCount(), 0) << "the replaced atlas was given back";
    const std::shared_ptr<AbstractLoader> second = LoaderOf("ui/fx2/fx2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->RefCount(), 1);
    engine::Object::Destroy(player->gameObject());
    Frames(1);
    EXPECT_EQ(second->RefCount(), 0);
}

TEST_F(AtlasReset, ALoadEndingAfterThePlayerIsGoneIsGivenBack) {
    player->ResetAtlas("ui/fx1/fx1");
    // Destroyed before any frame runs, so the load ends with no player to take it.
    engine::Object::Destroy(player->gameObject());
    Frames(5, 0.001f);
    const std::shared_ptr<AbstractLoader> loader = LoaderOf("ui/fx1/fx1");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->RefCount(), 0);
}

}  // namespace
