#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"
#include "ui/animation/UGUISpriteAnimation.h"

namespace {

using engine::GameObject;
using engine::Sprite;
using engine::SpriteAtlas;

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

INSTANTIATE_TEST_SUITE_P(
    UGUISpriteAnimation, Prefixes,
    ::testing::Values(PrefixCase{"PooledGroupKey", "fx_fire_", true, {"fx_fire_01", "fx_fire_02", "fx_fire_10"}},
                      PrefixCase{"PooledWithoutTheUnderscore", "fx_fire", true, {}},
                      PrefixCase{"PlainStartOfName", "fx_fire", false, {"fx_fire_01", "fx_fire_02", "fx_fire_10"}},
                      PrefixCase{"PlainEmptyTakesAll", "", false, {"fx_fire_01", "fx_fire_02", "fx_fire_10", "fx_smoke_01"}},
                      PrefixCase{"PooledOtherGroup", "fx_smoke_", true, {"fx_smoke_01"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteFlipbook, PoolKeysWorkForNamesWithoutTwoPartsAndSameNamedAtlasesKeepTheirOwn) {
    auto odd = Atlas("fx", {"spark", "glow_1", "glow_2"});
    EXPECT_EQ(UGUISpriteAnimation::GroupKey("spark"), "spark_");
    EXPECT_EQ(UGUISpriteAnimation::GroupKey("glow_1"), "glow_1_");
    EXPECT_EQ(UGUISpriteAnimation::GroupKey("fx_fire_01"), "fx_fire_");
    EXPECT_EQ(Names(Player(odd, "spark_", true)->mSpriteNames), (std::vector<std::string>{"spark"}));
    EXPECT_EQ(Names(Player(fx, "fx_fire_", true)->mSpriteNames).size(), 3u) << "another atlas of the same name";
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
    EXPECT_EQ(player->frameIndex, 3);
    EXPECT_NEAR(player->mDelta, 0.02f, 1e-4f);
    auto* image = player->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite()->name(), "f_3");
    UGUISpriteAnimation* hitched = Player(Atlas("b", {"f_0", "f_1", "f_2", "f_3", "f_4", "f_5", "f_6"}), "f_", false);
    UGUISpriteAnimation* second = Player(Atlas("c", {"f_0", "f_1", "f_2", "f_3", "f_4", "f_5", "f_6"}), "f_", false);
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
    Frames(5, 0.101f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frameIndex, 0);
    EXPECT_EQ(image->sprite()->name(), "f_2");
    player->ResetToBeginning();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(image->sprite()->name(), "f_0");
}

}  // namespace
