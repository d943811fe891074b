/*
 * Builds a content source of small atlases, a font and a text template, installs it, and wakes one
 * host object on which the HTML tests draw. SetUp goes from prefab JSON to bundles to Install
 * before the host exists, and TearDown releases the device singleton again. The reference and
 * loader counters look into the loader caches from outside, so a test can compare the numbers
 * before and after a step. What is drawn appears as children of the host and is looked up there by
 * name.
 */
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/VQRCore.h"
#include "core/VQRDef.h"
#include "engine/html/HtmlEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/templates/KitComponents.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/DownloadFixture.h"
#include "ui/html/HtmlComponents.h"
#include "ui/html/NGUIDemo.h"
#include "ui/html/NGUIDevice.h"
#include "ui/html/NGUIHTML.h"

namespace htmlfixture {

using nlohmann::json;
namespace fs = std::filesystem;

// The sprites must already be a JSON array, because they become the "sprites" field of the
// prefab's single WidgetAtlas component unchanged.
inline json AtlasPrefab(const json& sprites) {
    return {{"components", {{{"type", "WidgetAtlas"}, {"fields", {{"sprites", sprites}}}}}}};
}

// The content server and the data resource tree hold the HTML device's assets: the atlas
// CommonUI (coin 15 x 9, bg_white, the frames run_1 and run_2, 8 x 8), the atlas Shop (gem
// 10 x 10), the true-type font (5 wide at size 10, lines 12 high) and the template "ui/htmltext"
// of an HTML text with every field set. A host object "html"
// carries NGUIHTML and NGUIDemo, which registered the device when it woke.
class HtmlTest : public downloadfixture::DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        engine::RegisterKitComponents();
        RegisterHtmlComponents();
        packfixture::SourceFolder source = Source();
        source.File("src/commonui.prefab", AtlasPrefab({Sprite("coin", 15, 9), Sprite("bg_white", 2, 2),
                                                        Sprite("run_1", 8, 8), Sprite("run_2", 8, 8)})
                                               .dump());
        // With a single sprite the array is spelled out: a brace list of one JSON value may be
        // taken as that value itself instead of an array of one.
        source.File("src/shop.prefab", AtlasPrefab(json::array({Sprite("gem", 10, 10)})).dump());
        // Advances scale with the font size: at size 16 a character is 5 * 16 / 10 = 8 wide, and
        // the 19.2 of a line counts as 20 in the layout tests.
        source.File("src/true.font", json{{"size", 10}, {"lineHeight", 12}, {"defaultAdvance", 5}}.dump());
        source.Bundle({{"url", "atlases/commonui/commonui.bytes"},
                       {"assets", {{{"file", "src/commonui.prefab"}, {"type", "GameObject"}, {"name", "commonui"}}}}});
        source.Bundle({{"url", "atlases/shop/shop.bytes"},
                       {"assets", {{{"file", "src/shop.prefab"}, {"type", "GameObject"}, {"name", "shop"}}}}});
        source.Bundle({{"url", "fonts/common/pingfang regular.bytes"},
                       {"assets", {{{"file", "src/true.font"}, {"type", "Font"}, {"name", "pingfang regular"}}}}});
        const json text = {
            {"name", "htmltext"},
            {"components",
             {{{"type", "NGUIHTML"},
               {"fields",
                {{"_html", "<b>Hello</b> there"}, {"maxLineWidth", 48}, {"maxLineNums", 3}, {"autoScroll", 2},
                 {"isMergeSameTextChunks", true}, {"LINE_GAP", 4}, {"newLineGap", 6}, {"isArabicFlip", true}}}},
              {{"type", "NGUIDemo"}, {"fields", {{"updateTime", true}}}}}}};
        source.File("src/htmltext.prefab", text.dump());
        source.Bundle({{"url", "ui/htmltext.bytes"}, {"assets", {{{"file", "src/htmltext.prefab"}, {"type", "GameObject"}}}}});
        Install(source);
        // The host follows Install, so the bundles are in place before its components wake and a
        // test draws its first image.
        host = engine::GameObject::Create("html");
        html = host->AddComponent<NGUIHTML>();
        demo = host->AddComponent<NGUIDemo>();
    }
    void TearDown() override {
        // The device, the engine and the Arabic flag are static state that outlives a test.
        // Without these resets, cached images and fonts or a mirrored layout would reach the next
        // test.
        NGUIDevice::Instance()->Release();
        engine::HtmlEngine::ResetForTests();
        VQRCore::IsArabic = false;
        DownloadTest::TearDown();
    }

    static json Sprite(const std::string& name, int width, int height) {
        return {{"name", name}, {"width", width}, {"height", height}};
    }

    // Takes the Shop atlas off the device: only the content server has it, lazily marked.
    std::string MakeShopLazy() {
        // The bytes are read before the file goes, since the same content is then published on the
        // server.
        const std::string bytes = ReadFile(dataRes() / "atlases/shop/shop.bytes");
        fs::remove(dataRes() / "atlases/shop/shop.bytes");
        const std::string md5 = server.AddResource("shop", bytes);
        // The stored record ties the bundle's relative path to the server resource, its md5 and
        // its size. The returned path is the one to count requests by.
        engine::PlayerPrefs::SetString(std::string(VQRDef::LazyWebDownloadPrefix) + "atlases/shop/shop.bytes",
                                       json{{"md5", md5}, {"res", "shop"}, {"size", bytes.size()}}.dump());
        return "/shop." + md5;
    }

    // 0 when no loader is cached.
    static int RefsOf(const std::string& path, const engine::AssetType& kind) {
        const auto loader = AbstractLoader::GetCacheLoader<AssetLoader>(path, &kind);
        return loader ? loader->RefCount() : 0;
    }
    // CommonUI images and fills share this one loader, so tests compare with an earlier count
    // instead of expecting a fixed number.
    static int AtlasRefs() { return RefsOf(NGUIDevice::kFillAtlasPath, engine::AssetType::GameObject); }
    static int FontRefs() { return RefsOf(NGUIDevice::kTrueFontPath, engine::AssetType::Font); }
    // Sums the three pools, so a loader shows up here whichever way it was started.
    static size_t LoaderCount() {
        return AbstractLoader::LoadersIn(Pool::Cache).size() + AbstractLoader::LoadersIn(Pool::Sync).size() +
               AbstractLoader::LoadersIn(Pool::Async).size();
    }

    NGUIDevice& device() { return *NGUIDevice::Instance(); }
    engine::Transform* root() { return host->transform(); }
    engine::GameObject* Child(const std::string& name) {
        engine::Transform* child = root()->Find(name);
        return child ? child->gameObject() : nullptr;
    }

    engine::GameObject* host = nullptr;
    NGUIHTML* html = nullptr;
    NGUIDemo* demo = nullptr;
};

}  // namespace htmlfixture
