#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRUtils.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackCommand.h"

namespace fs = std::filesystem;
using engine::AssetType;
using nlohmann::json;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CommandResult {
    int code;
    std::string out, err;
};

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
        source.File("ui/atlas.rgba", std::string(16, '\x7f')).File("ui/About.txt", "about text");
        source.Bundle({{"url", "ui/atlas.bytes"},
                       {"res", "ui_atlas"},
                       {"assets",
                        {{{"file", "ui/atlas.rgba"}, {"type", "Texture2D"}, {"width", 2}, {"height", 2}},
                         {{"type", "Sprite"}, {"name", "Icon"}, {"texture", "atlas"}, {"rect", {1, 1, 1, 1}}},
                         {{"type", "Sprite"}, {"name", "whole"}, {"texture", "atlas"}}}}});
        source.Bundle({{"url", "ui/panel.bytes"},
                       {"type", 4},
                       {"dependencies", {"ui/atlas.bytes"}},
                       {"assets", {{{"file", "ui/About.txt"}, {"type", "TextAsset"}}}}});
        source.File("bundles.json", source.Json().dump());
    }
    fs::path output() const { return dir.path() / "out"; }
    fs::path cdn() const { return dir.path() / "cdn"; }

    testsupport::TempDir dir;
    packfixture::SourceFolder source{dir.path() / "source"};
};

TEST_F(VqrPack, WritesBundlesManifestVersionListsAndContentCopies) {
    const CommandResult result = run({source.root().string(), output().string(), "--cdn", cdn().string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.err.empty());

    const std::string list = readText(output() / "version.json");
    EXPECT_EQ(readText(output() / "version_32.json"), list);
    const json resources = json::parse(list).at("resources");
    ASSERT_EQ(resources.size(), 3u);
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
        EXPECT_EQ(entry.at("size"), fs::file_size(file));
        const std::string md5 = entry.at("md5");
        EXPECT_EQ(md5, VQRUtils::CalcMD5(file.string()));
        const fs::path copy = cdn() / (res + "." + md5);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(readText(copy), readText(file));
    }
}

TEST_F(VqrPack, BundlesHoldTheDescribedAssetsAndTheManifestTheGraph) {
    ASSERT_EQ(run({source.root().string(), output().string()}).code, 0);
    EXPECT_FALSE(fs::exists(cdn()));

    auto atlas = engine::AssetBundle::LoadFromFile((output() / "ui/atlas.bytes").string());
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetAllAssetNames(), (std::vector<std::string>{"atlas", "icon", "whole"}));
    auto icon = std::dynamic_pointer_cast<engine::Sprite>(atlas->LoadAsset("icon", AssetType::Sprite));
    auto whole = std::dynamic_pointer_cast<engine::Sprite>(atlas->LoadAsset("whole", AssetType::Sprite));
    ASSERT_TRUE(icon && whole);
    EXPECT_EQ(icon->texture(), atlas->LoadAsset("atlas", AssetType::Texture2D).get());
    EXPECT_EQ(icon->rect(), (engine::SpriteRect{1, 1, 1, 1}));
    EXPECT_EQ(whole->rect(), (engine::SpriteRect{0, 0, 2, 2}));

    auto panel = engine::AssetBundle::LoadFromFile((output() / "ui/panel.bytes").string());
    ASSERT_TRUE(panel);
    auto about = std::dynamic_pointer_cast<engine::TextAsset>(panel->LoadAsset("about", AssetType::TextAsset));
    ASSERT_TRUE(about) << "the name defaults to the file's stem in lower case";
    EXPECT_EQ(about->text(), "about text");

    auto manifestBundle = engine::AssetBundle::LoadFromFile((output() / "Android").string());
    ASSERT_TRUE(manifestBundle);
    auto manifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(
        manifestBundle->LoadAsset("AssetBundleManifest", AssetType::AssetBundleManifest));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetDirectDependencies("ui/panel.bytes"), std::vector<std::string>{"ui/atlas.bytes"});
    EXPECT_TRUE(manifest->GetDirectDependencies("ui/atlas.bytes").empty());
}

TEST_F(VqrPack, PlatformNamesTheManifest) {
    ASSERT_EQ(run({source.root().string(), output().string(), "--platform", "iOS"}).code, 0);
    EXPECT_TRUE(fs::exists(output() / "iOS"));
    EXPECT_FALSE(fs::exists(output() / "Android"));
}

struct BadInput {
    const char* name;
    std::function<void(json& bundles)> edit;  // applied to bundles.json before packing
    const char* reason;                       // a part of the one error line
};

TEST_F(VqrPack, BadInputExitsWithOneLineAndWritesNothing) {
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
        {"type given as text", [](json& j) { j["bundles"][0]["type"] = "4"; }, "whole number"},
        {"no bundles array", [](json& j) { j["bundles"] = json::object(); }, "\"bundles\""},
    };
    const json good = json::parse(readText(source.root() / "bundles.json"));
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        json edited = good;
        c.edit(edited);
        packfixture::WriteText(source.root() / "bundles.json", edited.dump());
        const CommandResult result = run({source.root().string(), output().string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(fs::exists(output())) << "nothing is written before everything is checked";
    }
}

TEST_F(VqrPack, BadCommandLinesAndSourcesExitWithOneLine) {
    packfixture::WriteText(dir.path() / "broken/bundles.json", "{ not json");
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

}  // namespace
