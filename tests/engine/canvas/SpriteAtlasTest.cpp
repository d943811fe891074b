/*
 * Checks that a sprite atlas hands out the sprites of the bundle that contains it. The fixture
 * encodes a small bundle, writes it to a temporary file and loads it back, so these tests cover
 * the path from encoded names to live sprite objects. A separate test passes payloads straight to
 * Decode, with a hand-made lookup in place of a bundle, to check the reasons given for rejection.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/canvas/SpriteAtlas.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AssetType;
using engine::SpriteAtlas;
using Bytes = std::vector<std::uint8_t>;

class SpriteAtlasBundle : public ::testing::Test {
protected:
    // The argument sets the names in the atlas payload; the bundle itself holds the same two
    // sprites whatever is passed. A test can therefore list a name the bundle does not contain.
    // The page is 2 x 1 pixels at 4 bytes each, hence 8 bytes.
    std::shared_ptr<engine::AssetBundle> open(const std::vector<std::string>& listed) {
        const Bytes bytes = engine::BundleWriter()
                                .AddTexture2D("icons_page", 2, 1, Bytes(8, 1))
                                .AddSprite("Icon_Sword", "icons_page", {0, 0, 1, 1})
                                .AddSprite("icon_shield", "icons_page", {1, 0, 1, 1})
                                .AddRaw("icons", AssetType::SpriteAtlas, SpriteAtlas::Encode(listed))
                                .Encode();
        const auto path = dir.path() / "icons.bytes";
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the bundle is loaded from the same path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return engine::AssetBundle::LoadFromFile(path.string());
    }

    testsupport::TempDir dir;
};

TEST_F(SpriteAtlasBundle, ServesTheBundlesSpritesUnderTheNamesItLists) {
    // The repeated name is deliberate: three entries yield a sprite count of 2.
    auto bundle = open({"Icon_Sword", "icon_shield", "Icon_Sword"});
    ASSERT_TRUE(bundle);
    auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(bundle->LoadAsset("icons", AssetType::SpriteAtlas));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2);

    auto sword = atlas->GetSprite("Icon_Sword");
    ASSERT_TRUE(sword);
    // The bundle finds this sprite under a lower-case name, and the atlas returns the very same
    // object, not a copy.
    EXPECT_EQ(sword, bundle->LoadAsset("icon_sword", AssetType::Sprite));
    EXPECT_EQ(sword->rect(), (engine::SpriteRect{0, 0, 1, 1}));
    EXPECT_EQ(atlas->GetSprite("icon_shield"), bundle->LoadAsset("icon_shield", AssetType::Sprite));

    // The atlas itself matches names by exact case, unlike the bundle. The page texture is in the
    // bundle but is not listed as a sprite.
    for (const char* missing : {"icon_sword", "ICON_SHIELD", "", "icons_page"}) {
        EXPECT_EQ(atlas->GetSprite(missing), nullptr) << missing;
    }

    // The test still holds a pointer to the atlas, so the object outlives the unload; it has to
    // report itself destroyed and stop returning sprites.
    bundle->Unload(true);
    EXPECT_TRUE(atlas->IsDestroyed());
    EXPECT_EQ(atlas->GetSprite("Icon_Sword"), nullptr);
}

TEST_F(SpriteAtlasBundle, AnAtlasListingASpriteTheBundleLacksDoesNotLoad) {
    testsupport::EngineLogCapture log;
    auto bundle = open({"Icon_Sword", "icon_axe"});
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset("icons", AssetType::SpriteAtlas), nullptr);
    // Asserted as exactly one so that reading the first message below is valid.
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages().front().condition.find("icon_axe"), std::string::npos);
}

TEST(SpriteAtlasPayload, ShapesOtherThanAListOfNamesAreRejectedWithAReason) {
    struct Case {
        const char* payload;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not json", "is not"},
        {"[\"a\"]", "is not"},
        {"{}", "is not"},
        {"{\"sprites\": \"a\"}", "is not"},
        {"{\"sprites\": [\"a\", 3]}", "not a string"},
        {"{\"sprites\": [\"ghost\"]}", "'ghost'"},
    };
    auto only = std::make_shared<engine::Sprite>("a", nullptr, engine::SpriteRect{});
    // Stands in for a loaded bundle and answers for the name "a" when a sprite is asked for, so
    // "ghost" fails on lookup and not on shape.
    const engine::BundleAssets bundle{[&](const std::string& name, const AssetType& kind) {
                                          return name == "a" && kind.IsA(AssetType::Sprite)
                                                     ? std::shared_ptr<engine::Asset>(only)
                                                     : nullptr;
                                      },
                                      nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        const std::string text = c.payload;
        // Fresh for each case, so a reason left by an earlier payload cannot satisfy the check.
        std::string why;
        EXPECT_EQ(SpriteAtlas::Decode("atlas", Bytes(text.begin(), text.end()), bundle, &why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    // The same lookup accepts a well-formed list, which shows that the rejections above come from
    // the payloads.
    const std::string good = "{\"sprites\": [\"a\"]}";
    auto atlas = SpriteAtlas::Decode("atlas", Bytes(good.begin(), good.end()), bundle, &why);
    ASSERT_TRUE(atlas) << why;
    EXPECT_EQ(atlas->GetSprite("a"), only);
}

}  // namespace
