/*
 * Writes small asset bundles to a temporary directory and reads them back, checking lookup,
 * damage, unloading and asynchronous loading. Most tests share one sample bundle, built in memory
 * and written to disk before it is opened. Opening checks the container as a whole, while single
 * assets are decoded later, when they are asked for, so bad content shows up at a different step
 * from a damaged file. Open counts, the number of frames a request takes and the application
 * settings are shared by the whole process, so the tests that depend on them set or restore them.
 * The manifest tests at the end cover the dependency graph between bundles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Resources.h"
#include "engine/package/PackageReader.h"
#include "engine/services/Application.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::AssetType;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Five assets under four names: a sprite shares the name of the texture. The texture is 2 by 1
// pixels with four bytes each, and each sprite covers one pixel. Names mix upper and lower case on
// purpose for the lookup tests; changing a name, the order or the count breaks the lists expected
// below.
Bytes atlasBundle() {
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string shader = "Custom/Lit";
    return engine::BundleWriter()
        .AddTexture2D("Atlas", 2, 1, pixels)
        .AddSprite("Icon", "Atlas", {0, 0, 1, 1})
        .AddSprite("atlas", "atlas", {1, 0, 1, 1})
        .AddText("Readme", "hello")
        .AddRaw("Lit", AssetType::Shader, Bytes(shader.begin(), shader.end()))
        .Encode();
}

// Creates the directory first, since a file stream does not. The stream is a temporary that closes
// at the end of the statement, so the bytes are on disk before the caller opens the file.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class AssetBundleFile : public ::testing::Test {
protected:
    // Open counts are static and would otherwise carry over from earlier tests.
    void SetUp() override { AssetBundle::ResetOpenCounts(); }
    // Without a name each call replaces the same file, so a test that needs two bundles at once
    // must name them.
    std::string write(const Bytes& bytes, const std::string& name = "atlas.bytes") {
        const fs::path path = dir.path() / name;
        writeBytes(path, bytes);
        return path.string();
    }
    testsupport::TempDir dir;
};

TEST_F(AssetBundleFile, AssetsAreFoundByLowerCaseNameAndKindHierarchy) {
    auto bundle = AssetBundle::LoadFromFile(write(atlasBundle()));
    ASSERT_TRUE(bundle);
    // Names come back in lower case and in the order they were added, with "atlas" listed once
    // although a texture and a sprite carry it.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"atlas", "icon", "readme", "lit"}));

    // A Texture2D is also a Texture, so asking for the broader kind finds it and passes over the
    // sprite of the same name.
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(bundle->LoadAsset("ATLAS", AssetType::Texture));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->bytes().size(), 8u);
    EXPECT_EQ(bundle->LoadAsset("atlas", AssetType::Texture2D), texture) << "one object per asset";

    auto icon = std::dynamic_pointer_cast<engine::Sprite>(bundle->LoadAsset("icon", AssetType::Sprite));
    ASSERT_TRUE(icon);
    // The sprite points at the very texture object loaded above, not at a second decoded copy.
    EXPECT_EQ(icon->texture(), texture.get());
    EXPECT_EQ(icon->rect(), (engine::SpriteRect{0, 0, 1, 1}));
    EXPECT_TRUE(bundle->LoadAsset("atlas", AssetType::Sprite)) << "a sprite may share its texture's name";

    EXPECT_FALSE(bundle->LoadAsset("readme", AssetType::Texture)) << "a text is not a texture";
    EXPECT_FALSE(bundle->LoadAsset("missing", AssetType::Object));
    EXPECT_TRUE(bundle->LoadAsset("lit", AssetType::Object)->IsA(AssetType::Shader));

    const auto textures = bundle->LoadAllAssets(AssetType::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(bundle->LoadAllAssets(AssetType::Sprite).size(), 2u);
    // Each asset counts as an Object, so the shared name does not hide one of the five.
    EXPECT_EQ(bundle->LoadAllAssets(AssetType::Object).size(), 5u);
}

TEST_F(AssetBundleFile, EveryTruncationAndEveryFlippedByteFailsToOpen) {
    const Bytes good = atlasBundle();
    // Damage of three sorts: each shorter prefix of the file, one changed bit in each byte in
    // turn, and one extra byte at the end. Since no position is spared, a new field in the format
    // is covered here without further work.
    std::vector<std::pair<std::string, Bytes>> damaged = {{"empty", {}}};
    for (std::size_t size = 1; size < good.size(); ++size) {
        damaged.push_back({"cut to " + std::to_string(size), Bytes(good.begin(), good.begin() + size)});
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes flipped = good;
        // Flips a single bit, so the byte is sure to differ from the original whatever its value.
        flipped[at] ^= 0x40;
        damaged.push_back({"flipped at " + std::to_string(at), flipped});
    }
    Bytes longer = good;
    longer.push_back(0);
    damaged.push_back({"one byte too many", longer});

    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        const std::string path = write(bytes);
        // A new capture for each case, so the single error counted below belongs to this load
        // alone. The error must name the path, or a broken bundle could not be found from the log.
        testsupport::EngineLogCapture log;
        EXPECT_FALSE(AssetBundle::LoadFromFile(path));
        ASSERT_EQ(log.count(engine::LogType::Error), 1u);
        EXPECT_NE(log.messages()[0].condition.find(path), std::string::npos);
    }
    // The undamaged bytes still open, which shows that the failures above come from the damage and
    // not from the setup.
    EXPECT_TRUE(AssetBundle::LoadFromFile(write(good)));
}

struct BadPicture {
    const char* name;
    std::uint32_t width, height;  // of the texture "atlas"
    const char* texture;          // that the sprite names
    engine::SpriteRect rect;
    // Part of the first error message expected when the sprite is loaded.
    const char* reason;
};

// Bundles that did not come from the packer: what it refuses is refused on load too.
TEST_F(AssetBundleFile, TexturesAndSpritesThatBreakThePackersRulesDoNotDecode) {
    // A width of 0x80000000 is one more than a 32-bit int can hold. The rects miss a 4 by 4
    // texture by one: 2 + 3 = 5 across and 4 + 1 = 5 up. In the last row 1 + 0xffffffff wraps to 0
    // in 32 bits, so a plain test of the sum against the width would let it through.
    const std::vector<BadPicture> cases = {
        {"zero width", 0, 2, "atlas", {0, 0, 1, 1}, "texture payload has no valid size"},
        {"width beyond int", 0x80000000u, 2, "atlas", {0, 0, 1, 1}, "texture payload has no valid size"},
        {"no such texture", 4, 4, "other", {0, 0, 1, 1}, "sprite names no texture 'other'"},
        {"too wide", 4, 4, "atlas", {2, 0, 3, 1}, "lies outside texture 'atlas'"},
        {"too tall", 4, 4, "atlas", {0, 4, 1, 1}, "lies outside texture 'atlas'"},
        {"sum wraps around", 4, 4, "atlas", {1, 0, 0xffffffffu, 1}, "lies outside texture 'atlas'"},
    };
    for (const BadPicture& c : cases) {
        SCOPED_TRACE(c.name);
        // The text called "other" makes the name exist in the bundle, so the missing-texture case
        // proves that the kind is compared as well. The pixels are four zero bytes whatever the
        // size, as the cases turn on sizes and rects alone.
        const Bytes bytes = engine::BundleWriter()
                                .AddTexture2D("atlas", c.width, c.height, Bytes(4, 0))
                                .AddSprite("icon", c.texture, c.rect)
                                .AddText("other", "not a texture")
                                .Encode();
        auto bundle = AssetBundle::LoadFromFile(write(bytes));
        // The container is sound, so opening succeeds; the fault appears only when the sprite is
        // decoded.
        ASSERT_TRUE(bundle);
        testsupport::EngineLogCapture log;
        EXPECT_FALSE(bundle->LoadAsset("icon", AssetType::Sprite));
        // A bad texture is reported itself, then the sprite that names it.
        ASSERT_GE(log.count(engine::LogType::Error), 1u);
        EXPECT_NE(log.messages()[0].condition.find(c.reason), std::string::npos) << log.messages()[0].condition;
    }
    // The limits are inclusive: 0 + 4 and 3 + 1 both equal the texture's size and are accepted.
    auto edge = AssetBundle::LoadFromFile(write(engine::BundleWriter()
                                                    .AddTexture2D("atlas", 4, 4, Bytes(4, 0))
                                                    .AddSprite("icon", "atlas", {0, 0, 4, 4})
                                                    .AddSprite("corner", "atlas", {3, 3, 1, 1})
                                                    .Encode()));
    EXPECT_TRUE(edge->LoadAsset("icon", AssetType::Sprite)) << "the whole texture fits";
    EXPECT_TRUE(edge->LoadAsset("corner", AssetType::Sprite));
}

TEST_F(AssetBundleFile, MissingFileIsReportedAndCountedAsAnOpen) {
    testsupport::EngineLogCapture log;
    const std::string path = (dir.path() / "none.bytes").string();
    EXPECT_FALSE(AssetBundle::LoadFromFile(path));
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    // The attempt counts even though it failed, so the count tells how often a path was tried, not
    // how often it opened.
    EXPECT_EQ(AssetBundle::OpenCount(path), 1);
}

TEST_F(AssetBundleFile, UnloadWithObjectsDestroysWhatWasHandedOut) {
    // Other bundles may still be loaded in this process, so the test compares with the count at
    // its start and not with zero.
    const int before = AssetBundle::LoadedCount();
    for (const bool withObjects : {true, false}) {
        SCOPED_TRACE(withObjects);
        auto bundle = AssetBundle::LoadFromFile(write(atlasBundle()));
        ASSERT_EQ(AssetBundle::LoadedCount(), before + 1);
        auto icon = std::dynamic_pointer_cast<engine::Sprite>(bundle->LoadAsset("icon", AssetType::Sprite));
        bundle->Unload(withObjects);
        EXPECT_TRUE(bundle->IsDestroyed());
        EXPECT_EQ(AssetBundle::LoadedCount(), before);
        // An unloaded bundle object may still be held and called, but it hands out nothing more.
        EXPECT_FALSE(bundle->LoadAsset("icon", AssetType::Sprite));
        // The sprite outlives the unload through the pointer held here; the flag alone decides
        // whether it is also marked as destroyed.
        EXPECT_EQ(icon->IsDestroyed(), withObjects);
        // The texture was held only by the bundle: without objects it is freed with the bundle's data.
        EXPECT_EQ(icon->texture(), nullptr);
        bundle->Unload(true);
        EXPECT_EQ(AssetBundle::LoadedCount(), before) << "a second unload does nothing";
    }
}

TEST_F(AssetBundleFile, UnloadingOneAssetLetsTheBundleHandOutAFreshCopy) {
    auto bundle = AssetBundle::LoadFromFile(write(atlasBundle()));
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(bundle->LoadAsset("readme", AssetType::TextAsset));
    // The object stays reachable through the pointer held here, but it is marked destroyed and its
    // data is gone. The bundle must notice this and decode the asset again instead of returning
    // the dead one.
    engine::Resources::UnloadAsset(text.get());
    EXPECT_TRUE(text->IsDestroyed());
    EXPECT_TRUE(text->bytes().empty());
    auto again = std::dynamic_pointer_cast<engine::TextAsset>(bundle->LoadAsset("readme", AssetType::TextAsset));
    ASSERT_TRUE(again);
    // The old object is still held, so its address cannot be reused and comparing the pointers is
    // reliable.
    EXPECT_NE(again, text);
    EXPECT_EQ(again->text(), "hello");
}

// A name must not be empty, and no two assets may share both name and kind, with case ignored.
// Object and AssetBundle are refused as kinds of an asset. The last line shows that one name may
// serve two different kinds, even with an empty payload.
TEST(BundleWriter, RejectsWhatABundleCannotHold) {
    const Bytes none;
    EXPECT_THROW(engine::BundleWriter().AddText("A", "1").AddText("a", "2").Encode(), std::invalid_argument);
    EXPECT_THROW(engine::BundleWriter().AddText("", "1").Encode(), std::invalid_argument);
    EXPECT_THROW(engine::BundleWriter().AddRaw("x", AssetType::Object, none), std::invalid_argument);
    EXPECT_THROW(engine::BundleWriter().AddRaw("x", AssetType::AssetBundle, none), std::invalid_argument);
    EXPECT_NO_THROW(engine::BundleWriter().AddText("a", "1").AddRaw("a", AssetType::Material, none).Encode());
}

// Requests finish as frames pass, so this fixture needs a world to step as well as a bundle on
// disk.
class AssetBundleAsync : public testsupport::WorldTest {
protected:
    void SetUp() override {
        AssetBundle::ResetOpenCounts();
        path = (dir.path() / "atlas.bytes").string();
        writeBytes(path, atlasBundle());
    }
    // The number of frames is a static setting that some tests raise; putting 1 back keeps later
    // tests from waiting longer than they expect.
    void TearDown() override { engine::AsyncOperation::framesToComplete = 1; }
    testsupport::TempDir dir;
    std::string path;
};

TEST_F(AssetBundleAsync, RequestCompletesOnALaterFrameAndOpensTheFileOnce) {
    Frames(1);
    auto request = AssetBundle::LoadFromFileAsync(path);
    EXPECT_FALSE(request->isDone());
    // Making the request does not touch the file; it is opened when the request completes.
    EXPECT_EQ(AssetBundle::OpenCount(path), 0);
    Frames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    ASSERT_TRUE(request->assetBundle());
    // Asking again returns the same bundle, and the count below shows that it did not open the
    // file again.
    EXPECT_EQ(request->assetBundle(), request->assetBundle());
    EXPECT_EQ(AssetBundle::OpenCount(path), 1);
}

TEST_F(AssetBundleAsync, AskingForTheBundleFinishesTheRequestAtOnce) {
    engine::AsyncOperation::framesToComplete = 5;
    auto request = AssetBundle::LoadFromFileAsync(path);
    // Reading the result before its frames have passed completes the request on the spot instead
    // of returning null.
    auto bundle = request->assetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(request->isDone());
    // Six frames go past the fifth, on which the request would have completed by itself. It must
    // not load a second time then, so the bundle and the open count stay as they were.
    Frames(6);
    EXPECT_EQ(request->assetBundle(), bundle);
    EXPECT_EQ(AssetBundle::OpenCount(path), 1);
}

TEST_F(AssetBundleAsync, AssetRequestsFollowTheSameFrames) {
    // With two frames to wait, the first frame below must leave a request unfinished and the
    // second must finish it.
    engine::AsyncOperation::framesToComplete = 2;
    auto bundle = AssetBundle::LoadFromFile(path);
    auto one = bundle->LoadAssetAsync("Icon", AssetType::Sprite);
    auto all = bundle->LoadAllAssetsAsync(AssetType::Sprite);
    auto unloaded = bundle->LoadAssetAsync("readme", AssetType::TextAsset);
    Frames(1);
    EXPECT_FALSE(one->isDone());
    Frames(1);
    EXPECT_TRUE(one->isDone());
    // The request yields the same object as a direct load, although it was asked for as "Icon".
    EXPECT_EQ(one->asset(), bundle->LoadAsset("icon", AssetType::Sprite));
    EXPECT_EQ(all->allAssets().size(), 2u);
    bundle->Unload(true);
    EXPECT_FALSE(unloaded->asset()) << "a request finishing after the unload finds nothing";
}

TEST(AssetBundlePackage, OpensABundleInsideTheAppPackage) {
    testsupport::TempDir dir;
    const Bytes bytes = atlasBundle();
    testsupport::PackageBuilder()
        .Add("assets/Bundles/Android/ui/atlas.bytes", std::string(bytes.begin(), bytes.end()))
        .WriteZip(dir.path() / "app.apk");
    // Paths into the package are resolved against the configured data path, so this has to be set
    // before the first load.
    engine::ApplicationInfo info;
    info.dataPath = (dir.path() / "app.apk").string();
    engine::Application::Configure(info);

    const std::string entry = "!/assets/Bundles/Android/ui/atlas.bytes";
    EXPECT_TRUE(AssetBundle::LoadFromFile("jar:file://" + info.dataPath + entry));
    EXPECT_TRUE(AssetBundle::LoadFromFile(info.dataPath + entry));
    testsupport::EngineLogCapture log;
    // Refused in turn: a package other than the configured one, an entry that does not exist, and
    // an entry path containing "..". Each logs one error, which makes the three counted below.
    EXPECT_FALSE(AssetBundle::LoadFromFile("jar:file://" + (dir.path() / "other.apk").string() + entry));
    EXPECT_FALSE(AssetBundle::LoadFromFile("jar:file://" + info.dataPath + "!/assets/Bundles/Android/none.bytes"));
    EXPECT_FALSE(AssetBundle::LoadFromFile("jar:file://" + info.dataPath + "!/assets/../app.apk"));
    EXPECT_EQ(log.count(engine::LogType::Error), 3u);

    // The reader and the application settings are shared by the process. Both are put back before
    // the temporary directory goes away, so no later test works with this package.
    engine::PackageReader::Instance().Close();
    engine::Application::Configure({});
}

// The graph has a cycle, since a needs c and c needs a. A walk that did not remember the bundles
// it had visited would never end.
TEST(AssetBundleManifest, DependenciesDirectAndAllWithoutLoopingOnCycles) {
    const engine::AssetBundleManifest manifest("m", {{"a.bytes", {"b.bytes", "c.bytes"}},
                                                     {"b.bytes", {"d.bytes"}},
                                                     {"c.bytes", {"d.bytes", "a.bytes"}},
                                                     {"d.bytes", {}}});
    EXPECT_EQ(manifest.GetDirectDependencies("a.bytes"), (std::vector<std::string>{"b.bytes", "c.bytes"}));
    // Dependencies are listed depth first, each once: a leads to b, then to d below it, then to c.
    // The walk skips d the second time and leaves out a itself. From c it finds d, then a, then b
    // through a.
    EXPECT_EQ(manifest.GetAllDependencies("a.bytes"), (std::vector<std::string>{"b.bytes", "d.bytes", "c.bytes"}));
    EXPECT_EQ(manifest.GetAllDependencies("c.bytes"), (std::vector<std::string>{"d.bytes", "a.bytes", "b.bytes"}));
    EXPECT_TRUE(manifest.GetDirectDependencies("x.bytes").empty());
    // Unlike the names of assets inside a bundle, those of bundles are compared with their case,
    // so "A.BYTES" is unknown and gives an empty list.
    EXPECT_TRUE(manifest.GetAllDependencies("A.BYTES").empty()) << "bundle names are exact";
    EXPECT_EQ(manifest.GetAllAssetBundles().size(), 4u);
}

TEST(AssetBundleManifest, RoundTripsThroughItsBundleAndRejectsOtherText) {
    testsupport::TempDir dir;
    const engine::AssetBundleManifest::Graph graph = {{"ui/a.bytes", {"ui/b.bytes"}}, {"ui/b.bytes", {}}};
    const fs::path path = dir.path() / "Android";
    // The writer picks the asset's name itself; the load below has to ask for
    // "AssetBundleManifest" whatever the file is called.
    engine::BundleWriter().AddManifest(graph).WriteTo(path);
    auto bundle = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(bundle);
    auto manifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(
        bundle->LoadAsset("AssetBundleManifest", AssetType::AssetBundleManifest));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetDirectDependencies("ui/a.bytes"), std::vector<std::string>{"ui/b.bytes"});

    // In turn: no text, an array at the top, no list of bundles, an object where the list belongs,
    // an entry without a name, and a dependency that is not a string. Parse answers each with null
    // and does not throw.
    for (const char* text : {"", "[]", "{}", R"({"bundles":{}})", R"({"bundles":[{"dependencies":[]}]})",
                             R"({"bundles":[{"name":"a","dependencies":[1]}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::AssetBundleManifest::Parse(text));
    }
}

}  // namespace
