/*
 * Tests that FontInit loads its template from a bundle and gives each font the names listed for
 * the game language. SetUp writes a template, its font data and two fonts as JSON, packs them into
 * one bundle and sets the language to Thai; Loaded then starts the load and runs frames until the
 * instance appears. The tests read fontNames for the result and characterInfoVersion to see
 * whether a font was touched at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRCore.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LoaderFixture.h"
#include "ui/text/FontInit.h"
#include "ui/text/TextComponents.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The reference form used in the JSON fields: an asset name together with its kind.
json fontRef(const char* name) { return {{"asset", name}, {"kind", "Font"}}; }

// The font template as the game's resources hold it: two fonts, "title" without a Thai entry.
class FontsPerLanguage : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        RegisterTextComponents();
        // nlohmann turns a brace list into an object only if each element is a pair led by a
        // string. Hence {"thai-a", "thai-b"} stays an array, while the lang and fontNames pairs
        // form an object.
        const json data = {
            {"class", "FontData"},
            {"fields",
             {{"fontObjects",
               {{{"font", fontRef("main")},
                 {"langs",
                  {{{"lang", "th"}, {"fontNames", {"thai-a", "thai-b"}}}, {{"lang", "ar"}, {"fontNames", {"naskh"}}}}}},
                {{"font", fontRef("title")}, {"langs", {{{"lang", "ar"}, {"fontNames", {"kufi"}}}}}}}}}}};
        const json prefab = {
            {"name", "FontInit"},
            {"components",
             {{{"type", "FontInit"}, {"fields", {{"fontData", {{"asset", "fontdata"}, {"kind", "DataAsset"}}}}}}}}};
        packfixture::SourceFolder source = Source();
        source.File("src/fontinit.prefab", prefab.dump());
        source.File("src/fontdata.json", data.dump());
        source.File("src/main.font", "{}");
        // Both fonts come from the same file but under different names, so the data can refer to
        // them as two separate assets.
        source.Bundle({{"url", "prefabs/common/fontinit.bytes"},
                       {"assets",
                        {{{"file", "src/fontinit.prefab"}, {"type", "GameObject"}},
                         {{"file", "src/fontdata.json"}, {"type", "DataAsset"}},
                         {{"file", "src/main.font"}, {"type", "Font"}, {"name", "main"}},
                         {{"file", "src/main.font"}, {"type", "Font"}, {"name", "title"}}}}});
        Install(source);
        // Set before a test calls Initialize, since the load applies whatever language is current.
        VQRCore::GameLang = "th";
        app = engine::GameObject::Create("VQRApp");
    }
    void TearDown() override {
        // Drops the static instance while the world it lives in still exists.
        FontInit::Reset();
        VQRCore::GameLang.clear();
        LoaderTest::TearDown();
    }
    // The load takes a number of frames, so this waits for up to 20 and then runs one more. It
    // returns null if the instance never appears, which is why callers assert on the result first.
    FontInit* Loaded() {
        FontInit::Initialize(app);
        for (int i = 0; i < 20 && FontInit::Instance() == nullptr; ++i) Frames(1);
        Frames(1);
        return FontInit::Instance();
    }
    static engine::Font& FontOf(FontInit& init, size_t index) { return *init.fontData->fontObjects.at(index).font; }

    engine::GameObject* app = nullptr;
};

TEST_F(FontsPerLanguage, TheLoadedTemplateAppliesTheGameLanguageToEachFontThatHasIt) {
    FontInit* init = Loaded();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->transform()->parent(), app->transform());
    EXPECT_EQ(init->language, std::optional<std::string>("th"));
    ASSERT_EQ(init->fontData->fontObjects.size(), 2u);
    EXPECT_EQ(FontOf(*init, 0).fontNames, (Strings{"thai-a", "thai-b"}));
    // The version starts at 0 and goes up when names are applied, so 0 on the second font means it
    // was left alone.
    EXPECT_GT(FontOf(*init, 0).characterInfoVersion(), 0);
    EXPECT_EQ(FontOf(*init, 1).fontNames, Strings{});  // no Thai entry: kept as it was
    EXPECT_EQ(FontOf(*init, 1).characterInfoVersion(), 0);
}

// The unchanged version after the first SetLanguage shows that a repeated "th" does no work.
// Arabic is listed for both fonts and so replaces both.
TEST_F(FontsPerLanguage, OnlyAChangedLanguageIsAppliedAgain) {
    FontInit* init = Loaded();
    ASSERT_NE(init, nullptr);
    const int version = FontOf(*init, 0).characterInfoVersion();
    FontInit::SetLanguage();
    EXPECT_EQ(FontOf(*init, 0).characterInfoVersion(), version);
    VQRCore::GameLang = "ar";
    FontInit::SetLanguage();
    EXPECT_EQ(init->language, std::optional<std::string>("ar"));
    EXPECT_EQ(FontOf(*init, 0).fontNames, Strings{"naskh"});
    EXPECT_EQ(FontOf(*init, 1).fontNames, Strings{"kufi"});
    VQRCore::GameLang = "ko";
    FontInit::SetLanguage();
    EXPECT_EQ(FontOf(*init, 0).fontNames, Strings{"naskh"});  // Korean has no entries
}

TEST_F(FontsPerLanguage, ResetDestroysTheObjectAndForgetsIt) {
    FontInit* init = Loaded();
    ASSERT_NE(init, nullptr);
    // Kept before Reset, as the instance can no longer be asked for its object afterwards.
    engine::GameObject* object = init->gameObject();
    FontInit::Reset();
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_EQ(FontInit::Instance(), nullptr);
    FontInit::SetLanguage();  // nothing to apply to
    FontInit::Reset();
}

TEST_F(FontsPerLanguage, AFailedLoadLeavesNoInstance) {
    // SetUp has already installed the bundles, so the loaders' state is dropped and the file
    // deleted before Initialize asks for it.
    ResModule::Reset();
    AbstractLoader::ResetForTests();
    AssetBundleLoader::Clear();
    std::filesystem::remove(bundlePath("prefabs/common/fontinit.bytes"));
    FontInit::Initialize(app);
    Frames(10);
    EXPECT_EQ(FontInit::Instance(), nullptr);
    FontInit::SetLanguage();
}

}  // namespace
