/*
 * Checks which shader a lookup by name returns before, during and after the load of the shader
 * bundles. SetUp packs and installs the bundles and empties the cache, whose state is static and
 * would otherwise pass from test to test. A test starts the load with Initialize, runs frames
 * through AwaitBundles, then compares the cache's answers with the shader read straight from the
 * bundle's loader.
 */
#include <gtest/gtest.h>

#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Text.h"
#include "resources/ShaderCache.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/LoaderFixture.h"

namespace {

// The three shader bundles: "Shared/X" is in both Common and UIShader, "UI/Default" in UIShader.
class ShaderCacheTest : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.File("src/x.shader", "Shared/X").File("src/ui.shader", "UI/Default").File("src/hero.shader", "Hero/Skin");
        source.Bundle({{"url", "shaders/common.bytes"}, {"assets", {{{"file", "src/x.shader"}, {"type", "Shader"}}}}});
        source.Bundle({{"url", "shaders/uishader.bytes"},
                       {"assets", {{{"file", "src/ui.shader"}, {"type", "Shader"}}, {{"file", "src/x.shader"}, {"type", "Shader"}}}}});
        source.Bundle({{"url", "shaders/heroshader.bytes"}, {"assets", {{{"file", "src/hero.shader"}, {"type", "Shader"}}}}});
        Install(source);
        ShaderCache::Clear();
    }
    void TearDown() override {
        // Loading the bundles points the three default materials at a bundle shader. They are
        // static too, so they get the built-in shader back before the base fixture is torn down.
        ShaderCache::Clear();
        const auto builtin = engine::Shader::Find("UI/Default");
        for (const auto* material : {&engine::Graphic::DefaultGraphicMaterial(), &engine::Graphic::DefaultGrayMaterial(),
                                     &engine::Text::DefaultTextMaterial()})
            (*material)->setShader(builtin);
        LoaderTest::TearDown();
    }
    // Gives the tests a shader that did not pass through the cache. The asset is named after its
    // source file ("ui" for src/ui.shader), not after the shader's own name "UI/Default". Null
    // when no loader is cached for the url.
    static std::shared_ptr<engine::Shader> FromBundle(const std::string& url, const std::string& asset) {
        const auto loader = AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &engine::AssetType::AssetBundle);
        return loader ? std::dynamic_pointer_cast<engine::Shader>(loader->Bundle()->LoadAsset(asset, engine::AssetType::Shader)) : nullptr;
    }
    // -1 means no cached loader, which keeps that case apart from a loader with zero references.
    static int CountOf(const std::string& url) {
        const auto loader = AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &engine::AssetType::AssetBundle);
        return loader ? loader->RefCount() : -1;
    }
    // Runs at most 20 frames until the hero bundle is referenced, then one more. A timeout is not
    // reported here but shows in the caller's checks. After a second Initialize the count is
    // already 1, so just the final frame runs.
    void AwaitBundles() {
        for (int i = 0; i < 20 && CountOf("shaders/heroshader.bytes") < 1; ++i) Frames(1);
        Frames(1);
    }
};

TEST_F(ShaderCacheTest, TheEngineAnswersUntilTheBundlesArriveThenTheBundlesDo) {
    const auto builtin = engine::Shader::Find("UI/Default");
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(ShaderCache::LoadShader("UI/Default"), builtin);
    EXPECT_EQ(ShaderCache::LoadShader("Hero/Skin"), nullptr);
    ShaderCache::Initialize();
    // No frame has run since Initialize, so the bundles are still on their way.
    EXPECT_EQ(ShaderCache::LoadShader("UI/Default"), builtin);
    AwaitBundles();
    const auto fromBundle = ShaderCache::LoadShader("UI/Default");
    ASSERT_NE(fromBundle, nullptr);
    EXPECT_NE(fromBundle, builtin);
    EXPECT_EQ(fromBundle, FromBundle("shaders/uishader.bytes", "ui"));
    EXPECT_EQ(engine::Graphic::DefaultGraphicMaterial()->shader(), fromBundle);
    EXPECT_EQ(engine::Graphic::DefaultGrayMaterial()->shader(), fromBundle);
    EXPECT_EQ(engine::Text::DefaultTextMaterial()->shader(), fromBundle);
    // The bundle that arrived last wins a shared name.
    EXPECT_EQ(ShaderCache::LoadShader("Shared/X"), FromBundle("shaders/uishader.bytes", "x"));
    EXPECT_NE(ShaderCache::LoadShader("Hero/Skin"), nullptr);
    ShaderCache::Clear();
    EXPECT_EQ(ShaderCache::LoadShader("UI/Default"), builtin);
}

TEST_F(ShaderCacheTest, InitializingAgainTakesOneMoreReferenceOnEachBundle) {
    ShaderCache::Initialize();
    AwaitBundles();
    ShaderCache::Initialize();
    AwaitBundles();
    for (const char* url : {"shaders/common.bytes", "shaders/uishader.bytes", "shaders/heroshader.bytes"})
        EXPECT_EQ(CountOf(url), 2) << url;
    // Three, not six: the second Initialize adds references but no entries.
    EXPECT_EQ(ShaderCache::Count(), 3u);
    EXPECT_EQ(ShaderCache::BundleUrlOf("UIShader"), "shaders/uishader.bytes");
}

}  // namespace
