/*
 * Runs the whole pack command in process on a small source folder and checks its exit code, its
 * two text streams and the files it leaves. VqrPack describes two bundles and writes bundles.json;
 * tests then change that file or the arguments and call run(). Failure tests look for a part of
 * the error message, and several also check that no file appeared or changed. VqrPackAgain packs
 * once in SetUp, keeps the bytes of both result folders and compares them after a second pack,
 * since a failed pack must leave the earlier result whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRUtils.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackCommand.h"

namespace fs = std::filesystem;
using engine::AssetType;
using nlohmann::json;

namespace {

// Binary mode keeps line ends as they are, so comparing two results compares bytes. A file that
// cannot be opened reads as empty.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a caller of the tool would see: the exit status and the text of both streams.
struct CommandResult {
    int code;
    std::string out, err;
};

// The streams are local to one call, so text from an earlier run never mixes into a later result.
// They are read only after the command has returned.
CommandResult run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = vqrpack::RunPackCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Two bundles: an atlas with a texture and two sprites, and a panel that needs it and is
// fetched lazily from the content server.
class VqrPack : public ::testing::Test {
protected:
    void SetUp() override {
        // 2 x 2 pixels of 4 bytes each make the 16 bytes of the atlas.
        source.File("ui/atlas.rgba", std::string(16, '\x7f')).File("ui/About.txt", "about text");
        source.Bundle({{"url", "ui/atlas.bytes"},
                       {"res", "ui_atlas"},
                       {"assets",
                        {{{"file", "ui/atlas.rgba"}, {"type", "Texture2D"}, {"width", 2}, {"height", 2}},
                         {{"type", "Sprite"}, {"name", "Icon"}, {"texture", "atlas"}, {"rect", {1, 1, 1, 1}}},
                         {{"type", "Sprite"}, {"name", "whole"}, {"texture", "atlas"}}}}});
        // Has no "res" and names its asset by file alone, so the tests can check both defaults. As
        // the second bundle it has index 1 in bundles.json, which the edits below rely on.
        source.Bundle({{"url", "ui/panel.bytes"},
                       {"type", 4},
                       {"dependencies", {"ui/atlas.bytes"}},
                       {"assets", {{{"file", "ui/About.txt"}, {"type", "TextAsset"}}}}});
        // Written last, because it holds the bundles gathered in `source` so far. A test that adds
        // a bundle later has to write this file again.
        source.File("bundles.json", source.Json().dump());
    }
    // Neither this folder nor cdn() is created by the fixture, so their absence after a run shows
    // that the command wrote nothing there.
    fs::path output() const { return dir.path() / "out"; }
    fs::path cdn() const { return dir.path() / "cdn"; }

    // Must stay ahead of `source`, which is built from its path.
    testsupport::TempDir dir;
    packfixture::SourceFolder source{dir.path() / "source"};
};

TEST_F(VqrPack, WritesBundlesManifestVersionListsAndContentCopies) {
    const CommandResult result = run({source.root().string(), output().string(), "--cdn", cdn().string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.err.empty());

    const std::string list = readText(output() / "version.json");
    // Both version lists hold the same bytes, so the entries are checked in one of them only.
    EXPECT_EQ(readText(output() / "version_32.json"), list);
    const json resources = json::parse(list).at("resources");
    // The two bundles and, as the last entry, the manifest, which is itself stored as a bundle.
    ASSERT_EQ(resources.size(), 3u);
    // Path, type and res in the order of bundles.json. A bundle without "res" takes its url, and
    // one without "type" gets 0.
    const std::vector<std::tuple<std::string, int, std::string>> expected = {
        {"ui/atlas.bytes", 0, "ui_atlas"}, {"ui/panel.bytes", 4, "ui/panel.bytes"}, {"Android", 0, "Android"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [path, type, res] = expected[i];
        SCOPED_TRACE(path);
        const json& entry = resources[i];
        EXPECT_EQ(entry.at("path"), path);
        EXPECT_EQ(entry.at("type"), type);
        EXPECT_EQ(entry.at("res"), res);
        const fs::path file = output() / path;
        // Size and hash are compared with the file on disk, not with values known beforehand, so a
        // change of the bundle format does not break this test.
        EXPECT_EQ(entry.at("size"), fs::file_size(file));
        const std::string md5 = entry.at("md5");
        EXPECT_EQ(md5, VQRUtils::CalcMD5(file.string()));
        // A content copy is named by res, a dot and the hash: the atlas becomes ui_atlas.[md5]
        // directly in the folder, while the panel, whose res holds a slash, lands in the subfolder
        // ui.
        const fs::path copy = cdn() / (res + "." + md5);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(readText(copy), readText(file));
    }
}

TEST_F(VqrPack, BundlesHoldTheDescribedAssetsAndTheManifestTheGraph) {
    ASSERT_EQ(run({source.root().string(), output().string()}).code, 0);
    // Without --cdn no content folder appears.
    EXPECT_FALSE(fs::exists(cdn()));

    auto atlas = engine::AssetBundle::LoadFromFile((output() / "ui/atlas.bytes").string());
    ASSERT_TRUE(atlas);
    // The sprite was described as "Icon" but is listed and loaded in lower case.
    EXPECT_EQ(atlas->GetAllAssetNames(), (std::vector<std::string>{"atlas", "icon", "whole"}));
    auto icon = std::dynamic_pointer_cast<engine::Sprite>(atlas->LoadAsset("icon", AssetType::Sprite));
    auto whole = std::dynamic_pointer_cast<engine::Sprite>(atlas->LoadAsset("whole", AssetType::Sprite));
    ASSERT_TRUE(icon && whole);
    // Pointer comparison: the sprite refers to the bundle's own texture object, not to a second
    // one with equal pixels.
    EXPECT_EQ(icon->texture(), atlas->LoadAsset("atlas", AssetType::Texture2D).get());
    EXPECT_EQ(icon->rect(), (engine::SpriteRect{1, 1, 1, 1}));
    // This sprite was described without a rect and so covers the whole 2 x 2 texture.
    EXPECT_EQ(whole->rect(), (engine::SpriteRect{0, 0, 2, 2}));

    auto panel = engine::AssetBundle::LoadFromFile((output() / "ui/panel.bytes").string());
    ASSERT_TRUE(panel);
    auto about = std::dynamic_pointer_cast<engine::TextAsset>(panel->LoadAsset("about", AssetType::TextAsset));
    ASSERT_TRUE(about) << "the name defaults to the file's stem in lower case";
    EXPECT_EQ(about->text(), "about text");

    // With no --platform the manifest bundle is called Android.
    auto manifestBundle = engine::AssetBundle::LoadFromFile((output() / "Android").string());
    ASSERT_TRUE(manifestBundle);
    auto manifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(
        manifestBundle->LoadAsset("AssetBundleManifest", AssetType::AssetBundleManifest));
    ASSERT_TRUE(manifest);
    // The graph lists bundles by their url, and a bundle without dependencies gives an empty list.
    EXPECT_EQ(manifest->GetDirectDependencies("ui/panel.bytes"), std::vector<std::string>{"ui/atlas.bytes"});
    EXPECT_TRUE(manifest->GetDirectDependencies("ui/atlas.bytes").empty());
}

TEST_F(VqrPack, PlatformNamesTheManifest) {
    ASSERT_EQ(run({source.root().string(), output().string(), "--platform", "iOS"}).code, 0);
    // The name replaces the default instead of adding a second manifest.
    EXPECT_TRUE(fs::exists(output() / "iOS"));
    EXPECT_FALSE(fs::exists(output() / "Android"));
}

// One mistake, made by changing a parsed copy of the good bundles.json.
struct BadInput {
    const char* name;
    std::function<void(json& bundles)> edit;  // applied to bundles.json before packing
    const char* reason;                       // a part of the one error line
};

TEST_F(VqrPack, BadInputExitsWithOneLineAndWritesNothing) {
    // Each edit breaks one thing by index: bundle 0 is the atlas with its texture and two sprites,
    // bundle 1 the panel. The rect {1, 1, 2, 1} starts at x 1 and is 2 wide, so it ends at 3 in a
    // texture 2 wide. 2147483648 is one more than the largest width allowed. Renaming the third
    // asset "icon" clashes with "Icon", since names are compared in lower case.
    const std::vector<BadInput> cases = {
        {"upper-case url", [](json& j) { j["bundles"][0]["url"] = "UI/atlas.bytes"; }, "lower-case relative path"},
        {"url without the bundle extension", [](json& j) { j["bundles"][0]["url"] = "ui/atlas"; }, "\".bytes\""},
        {"url leaving the output", [](json& j) { j["bundles"][0]["url"] = "../atlas.bytes"; }, "relative path"},
        {"absolute url", [](json& j) { j["bundles"][0]["url"] = "/tmp/atlas.bytes"; }, "relative path"},
        {"missing file", [](json& j) { j["bundles"][1]["assets"][0]["file"] = "ui/none.txt"; }, "does not exist"},
        {"file outside the source", [](json& j) { j["bundles"][1]["assets"][0]["file"] = "../x.txt"; },
         "inside the source folder"},
        {"unknown asset type", [](json& j) { j["bundles"][1]["assets"][0]["type"] = "Mesh"; }, "cannot be packed"},
        {"data asset naming no class", [](json& j) { j["bundles"][1]["assets"][0]["type"] = "DataAsset"; },
         "a data asset must be"},
        {"manifest kind", [](json& j) { j["bundles"][1]["assets"][0]["type"] = "AssetBundleManifest"; },
         "cannot be packed"},
        {"unknown dependency", [](json& j) { j["bundles"][1]["dependencies"] = {"ui/none.bytes"}; },
         "'ui/none.bytes' is not a bundle"},
        {"bundle listed twice", [](json& j) { j["bundles"][1]["url"] = "ui/atlas.bytes"; }, "listed twice"},
        {"asset listed twice",
         [](json& j) { j["bundles"][0]["assets"][2]["name"] = "icon"; }, "listed twice"},
        {"sprite without its texture", [](json& j) { j["bundles"][0]["assets"][1]["texture"] = "none"; },
         "names no texture"},
        {"sprite outside its texture", [](json& j) { j["bundles"][0]["assets"][1]["rect"] = {1, 1, 2, 1}; },
         "outside texture"},
        {"texture without a size", [](json& j) { j["bundles"][0]["assets"][0].erase("width"); }, "\"width\""},
        {"texture of width 0", [](json& j) { j["bundles"][0]["assets"][0]["width"] = 0; }, "1 to 2147483647 pixels"},
        {"texture wider than the reader takes", [](json& j) { j["bundles"][0]["assets"][0]["width"] = 2147483648u; },
         "1 to 2147483647 pixels"},
        {"type given as text", [](json& j) { j["bundles"][0]["type"] = "4"; }, "whole number"},
        {"no bundles array", [](json& j) { j["bundles"] = json::object(); }, "\"bundles\""},
    };
    // Read once before the loop; each case edits its own copy, so no mistake carries over into the
    // next one.
    const json good = json::parse(readText(source.root() / "bundles.json"));
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        json edited = good;
        c.edit(edited);
        packfixture::WriteText(source.root() / "bundles.json", edited.dump());
        const CommandResult result = run({source.root().string(), output().string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        // Exactly one line end means one message, with no usage text or second error behind it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(fs::exists(output())) << "nothing is written before everything is checked";
    }
}

TEST_F(VqrPack, BadCommandLinesAndSourcesExitWithOneLine) {
    // A folder that exists but whose bundles.json does not parse. The test folder itself serves as
    // the case without any bundles.json.
    packfixture::WriteText(dir.path() / "broken/bundles.json", "{ not json");
    // Arguments and a part of the expected error. The first rows are wrong in the arguments alone;
    // the later ones have the right form and fail on the folders or on the platform's name.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "usage: vqr-pack SOURCE OUTPUT"},
        {{source.root().string()}, "usage"},
        {{source.root().string(), output().string(), "extra"}, "usage"},
        {{source.root().string(), output().string(), "--cdn"}, "--cdn needs a value"},
        {{source.root().string(), output().string(), "--verbose"}, "unknown option --verbose"},
        {{(dir.path() / "none").string(), output().string()}, "not a folder"},
        {{dir.path().string(), output().string()}, "cannot be read"},
        {{(dir.path() / "broken").string(), output().string()}, "not a JSON object"},
        {{source.root().string(), output().string(), "--platform", "a/b"}, "plain folder name"},
    };
    for (const auto& [args, reason] : cases) {
        SCOPED_TRACE(reason);
        const CommandResult result = run(args);
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST_F(VqrPack, HelpNamesTheOptionsAndTheExitStatus) {
    // The output argument is missing here, yet --help still wins: the status is 0 and the text
    // goes to the normal stream, not to the error stream.
    const CommandResult result = run({source.root().string(), "--help"});
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(result.err.empty());
    for (const char* part : {"usage: vqr-pack SOURCE OUTPUT", "--cdn DIR", "--platform NAME", "Exit status"}) {
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
    }
    EXPECT_FALSE(fs::exists(output()));
}

// Every file of the output folder and the content folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    // A missing folder counts as empty; the recursive iterator would throw on it.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Keys are paths relative to root, so snapshots compare by place and content. Folders are
        // left out, which means an empty one makes no difference.
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = readText(entry.path());
    }
    return files;
}

// Files and folders directly in `folder`. Sorted, because a directory iterator promises no order
// and callers compare with a fixed list.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A second pack of changed sources, over the output of a first one.
class VqrPackAgain : public VqrPack {
protected:
    void SetUp() override {
        VqrPack::SetUp();
        const CommandResult first = run(args());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test compares
        // against a half-made first pack.
        ASSERT_EQ(first.code, 0) << first.err;
        before = contents(output());
        cdnBefore = contents(cdn());
        // Comes after the snapshots: the next pack now has a different panel bundle, so an output
        // that was wrongly replaced would show up as a difference.
        source.File("ui/About.txt", "new about text");
    }
    std::vector<std::string> args() const { return {source.root().string(), output().string(), "--cdn", cdn().string()}; }
    // Compares both folders with the first pack. The names in the test folder are checked too,
    // because anything the command left beside the outputs would appear there.
    void ExpectUnchanged() {
        EXPECT_EQ(contents(output()), before) << "the version lists still match the bundles";
        EXPECT_EQ(contents(cdn()), cdnBefore);
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"cdn", "out", "source"})) << "no staging folder is left";
    }

    std::map<std::string, std::string> before, cdnBefore;
};

TEST_F(VqrPackAgain, AWriteFailingPartWayLeavesThePreviousOutputWhole) {
    // 128 x 128 pixels of 4 bytes are 64 KiB, twice the file size limit set below. The texture
    // goes into the second bundle, so the small atlas bundle ahead of it still fits.
    source.File("ui/big.rgba", std::string(64 * 1024, '\x01'));
    json bundles = source.Json();
    bundles["bundles"][1]["assets"].push_back({{"file", "ui/big.rgba"}, {"type", "Texture2D"}, {"width", 128}, {"height", 128}});
    packfixture::WriteText(source.root() / "bundles.json", bundles.dump());
    // Declared outside the block so that the result outlives the limit.
    CommandResult result;
    {
        // Limits file sizes for this block only; the checks after it run without the limit.
        const testsupport::FileSizeLimit full(32 * 1024);
        result = run(args());
    }
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("cannot be written"), std::string::npos) << result.err;
    ExpectUnchanged();
}

TEST_F(VqrPackAgain, AMoveFailingPartWayTakesBackTheMovesDone) {
    // Listed last, so the other bundles come before the one that cannot be placed.
    source.TextBundle("zz/late.bytes");
    packfixture::WriteText(source.root() / "bundles.json", source.Json().dump());
    // A regular file named zz stands where the folder for zz/late.bytes would have to be, so that
    // bundle can be built but not moved to its place.
    packfixture::WriteText(output() / "zz", "a file where the folder of the last bundle goes");
    // Taken again because the blocking file is now part of the output and has to survive as well.
    before = contents(output());
    const CommandResult result = run(args());
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("cannot be put in place"), std::string::npos) << result.err;
    ExpectUnchanged();
}

TEST_F(VqrPackAgain, ASuccessfulPackReplacesEveryFileTogether) {
    ASSERT_EQ(run(args()).code, 0);
    // Guards the test itself: the changed text must really give other bytes, or the checks below
    // would pass without a new pack.
    EXPECT_NE(contents(output()), before);
    const json resources = json::parse(readText(output() / "version.json")).at("resources");
    // Entry 1 is the panel, whose text changed. Its listed hash must match the new file, which
    // shows that list and bundle were replaced together.
    EXPECT_EQ(resources[1].at("md5"), VQRUtils::CalcMD5((output() / "ui/panel.bytes").string()));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"cdn", "out", "source"}));
}

TEST_F(VqrPack, RefusesAPlatformNamedLikeAnotherOutput) {
    // The platform is the manifest's file name in the output folder, so it must not equal a
    // version list or the folder "ui" that holds the bundles.
    for (const char* platform : {"version.json", "version_32.json", "ui"}) {
        SCOPED_TRACE(platform);
        const CommandResult result = run({source.root().string(), output().string(), "--platform", platform});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find("also the name of another output"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(output()));
    }
}

// One layout of folders for the test below, with the start of the expected message in `reason`.
struct Places {
    const char* name;
    fs::path source, output, cdn;  // below the test folder; cdn may be empty
    const char* platform;
    const char* reason;
};

TEST_F(VqrPack, RefusesOutputsThatLandInTheSource) {
    // The last two rows have an output folder that lies outside the source while a file in it does
    // not. With output "out", the bundle ui/panel.bytes lands in out/ui, which is the source; with
    // platform "game", the manifest would be out/game, the source folder itself.
    const std::vector<Places> cases = {
        {"output is the source", "game", "game", "", "Android", "output folder"},
        {"output inside the source", "game", "game/build", "", "Android", "output folder"},
        {"content folder inside the source", "game", "out", "game/cdn", "Android", "content folder"},
        {"bundles land in the source", "out/ui", "out", "", "Android", "output file"},
        {"the manifest replaces the source", "out/game", "out", "", "game", "output file"},
    };
    for (const Places& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so files of one layout cannot affect the next.
        const fs::path root = dir.path() / c.name;
        packfixture::SourceFolder game(root / c.source);
        game.TextBundle("ui/panel.bytes");
        packfixture::WriteText(game.root() / "bundles.json", game.Json().dump());
        // Covers source and outputs at once, so the comparison at the end notices a changed source
        // file as well as a new output.
        const auto before = contents(root);
        std::vector<std::string> args = {game.root().string(), (root / c.output).string(), "--platform", c.platform};
        // An empty path means that the case has no content folder, and the option is then left out
        // altogether.
        if (!c.cdn.empty()) args.insert(args.end(), {"--cdn", (root / c.cdn).string()});
        const CommandResult result = run(args);
        EXPECT_EQ(result.code, 1);
        // The quote mark after the reason ties it to the path that follows, as in "output folder
        // '", so the message must name the right kind of place.
        EXPECT_NE(result.err.find(std::string(c.reason) + " '"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("lies in the source folder"), std::string::npos) << result.err;
        EXPECT_EQ(contents(root), before);
    }
}

TEST_F(VqrPack, RefusesLinksLeadingOutOfTheSource) {
    packfixture::WriteText(dir.path() / "secret.txt", "not the game's");
    packfixture::WriteText(dir.path() / "elsewhere/a.txt", "not the game's either");
    // Three links: one to a file outside, one to a folder outside, and one to a file inside the
    // source. Only the first two may be refused.
    fs::create_symlink(dir.path() / "secret.txt", source.root() / "ui/secret.txt");
    fs::create_directories(source.root() / "art");
    fs::create_symlink(dir.path() / "elsewhere", source.root() / "art/linked");
    fs::create_symlink(source.root() / "ui/About.txt", source.root() / "ui/inside.txt");
    const json good = json::parse(readText(source.root() / "bundles.json"));
    // The accepted link has to come last. Its pack creates the output folder, and the refused
    // cases check that this folder does not exist.
    for (const auto& [file, refused] : std::vector<std::pair<std::string, bool>>{
             {"ui/secret.txt", true}, {"art/linked/a.txt", true}, {"ui/inside.txt", false}}) {
        SCOPED_TRACE(file);
        json edited = good;
        edited["bundles"][1]["assets"][0]["file"] = file;
        packfixture::WriteText(source.root() / "bundles.json", edited.dump());
        const CommandResult result = run({source.root().string(), output().string()});
        EXPECT_EQ(result.code, refused ? 1 : 0) << result.err;
        if (refused) {
            EXPECT_NE(result.err.find("a link that leads out of the source folder"), std::string::npos) << result.err;
            EXPECT_FALSE(fs::exists(output()));
        }
    }
    // The old file goes first, since a link cannot be created under a name already in use. This
    // shows that bundles.json itself is held to the same rule as the assets it lists.
    fs::remove(source.root() / "bundles.json");
    fs::create_symlink(dir.path() / "secret.txt", source.root() / "bundles.json");
    EXPECT_NE(run({source.root().string(), (dir.path() / "other").string()}).err.find("leads out of the source"),
              std::string::npos);
}

}  // namespace
