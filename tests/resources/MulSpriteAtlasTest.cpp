/*
 * Checks how MulSpriteAtlas resolves a sprite name across its pages, and how a single page
 * resolves its own names and material. Pages are built in memory, so results are compared by
 * pointer or by material name. The tests fill mAtlases before the first lookup.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "resources/MulSpriteAtlas.h"
#include "tests/support/WorldTest.h"

namespace {

std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, engine::Ref<engine::Texture2D>(), engine::SpriteRect{});
}

// Repeated names become separate sprites of one name. The clip material is called after the page
// material plus "_clip", so a returned name tells which page answered.
SpriteAtlas2 Page(const std::string& material, std::vector<std::string> sprites) {
    SpriteAtlas2 page;
    page.material = std::make_shared<engine::Material>(material, nullptr);
    page.clipMaterial = std::make_shared<engine::Material>(material + "_clip", nullptr);
    for (const std::string& name : sprites) page.mSprites.push_back(SpriteNamed(name));
    return page;
}

class MulSpriteAtlasTest : public testsupport::WorldTest {
protected:
    MulSpriteAtlas* atlas = engine::GameObject::Create("atlas")->AddComponent<MulSpriteAtlas>();
};

TEST_F(MulSpriteAtlasTest, ANameOnSeveralPagesIsServedByTheLastWithItsMaterials) {
    // "shared" sits on pages 0 and 2. The lookup must pick index 2, and both materials must come
    // from that same page.
    atlas->mAtlases = {Page("p0", {"shared", "only0"}), Page("p1", {"only1"}), Page("p2", {"shared"})};
    EXPECT_EQ(atlas->GetSprite("shared"), atlas->mAtlases[2].mSprites[0]);
    EXPECT_EQ(atlas->GetMaterial("shared")->name(), "p2");
    EXPECT_EQ(atlas->GetClipMaterial("shared")->name(), "p2_clip");
    EXPECT_EQ(atlas->GetSprite("only0"), atlas->mAtlases[0].mSprites[1]);
    EXPECT_EQ(atlas->GetSpriteAtlas("only1"), &atlas->mAtlases[1]);
    EXPECT_EQ(atlas->GetSprite("none"), nullptr);
    EXPECT_EQ(atlas->GetMaterial("none"), nullptr);
}

TEST_F(MulSpriteAtlasTest, EmptyPagesServeNothing) {
    atlas->mAtlases = {Page("p0", {}), Page("p1", {})};
    EXPECT_EQ(atlas->GetSprite("a"), nullptr);
    EXPECT_EQ(atlas->GetSpriteAtlas("a"), nullptr);
    MulSpriteAtlas* none = engine::GameObject::Create("none")->AddComponent<MulSpriteAtlas>();
    EXPECT_EQ(none->GetSprite("a"), nullptr);
}

TEST_F(MulSpriteAtlasTest, APageKeepsTheFirstMaterialItSawAndALaterDuplicateSpriteWins) {
    SpriteAtlas2 page = Page("first", {"dup", "dup"});
    // This first call settles the page's material: the field is replaced afterwards, yet
    // GetMaterial still returns the earlier one.
    const auto first = page.GetMaterial();
    page.material = std::make_shared<engine::Material>("second", nullptr);
    EXPECT_EQ(page.GetMaterial(), first);
    // Two sprites of one name: the index map has fewer entries than sprites, so the later wins.
    EXPECT_EQ(page.GetSprite("dup"), page.mSprites[1]);
}

}  // namespace
