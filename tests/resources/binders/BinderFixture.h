/*
 * Provides the shared fixture for binder tests: it packs a small set of assets of many kinds into
 * bundles and installs them for the loaders. SetUp first registers the component types and the
 * bundle folder, then Pack fills the source folder, then Install makes it available. Tests load by
 * path without extension, such as "ui/hero/hero" for the asset hero in ui/hero.bytes, and use
 * CountOf and CachedAsset to see what the loaders still hold.
 */
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "engine/templates/KitComponents.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/binders/ResCache.h"
#include "resources/binders/SelfLoadingWidgets.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/LoaderFixture.h"

namespace binderfixture {

using nlohmann::json;

// The form in which a template field points to another asset: its name in the bundle plus its
// kind.
inline json Ref(const std::string& asset, const std::string& kind) { return {{"asset", asset}, {"kind", kind}}; }
inline json Component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// Bundles the binders load, grouped by folder ("ui" is a bundle folder): an atlas template
// (ui/atlas/atlas), a texture, a template with a child, a material, a canvas atlas, a
// multi-page atlas template, a clip and a cubemap.
class BinderTest : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // Templates name their components by a type string, so the types are registered before a
        // test loads a template.
        engine::RegisterKitComponents();
        MulSpriteAtlas::RegisterTemplateFields();
        RegisterSelfLoadingWidgets();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        Pack();
        Install(source);
    }

    void Pack() {
        // Sixteen bytes are 2 x 2 pixels of four bytes each, which must agree with the width and
        // height given for this texture below.
        source.File("src/tex.rgba", std::string(16, '\xff'));
        source.File("src/atlas.prefab",
                    json{{"components", {Component("WidgetAtlas", {{"sprites", {{{"name", "icon"}, {"width", 1}, {"height", 1}}}}})}}}.dump());
        source.File("src/hero.prefab", json{{"name", "hero"}, {"children", {{{"name", "arm"}}}}}.dump());
        source.File("src/mat.mat", json{{"shader", "UI/Default"}}.dump());
        source.File("src/icons.atlas", json{{"sprites", {"sword", "shield"}}}.dump());
        source.File("src/clip.anim", json{{"length", 1.5}}.dump());
        source.File("src/sky.cube", json{{"size", 16}}.dump());
        // Each page has its own material and clip material, so a test can tell from the bound
        // material's name which page a sprite was found on. "a" and "shared" lead to m0 or c0,
        // "shared2" to m2 or c2.
        json page0 = {{"material", Ref("m0", "Material")}, {"clipMaterial", Ref("c0", "Material")},
                      {"mSprites", {Ref("a", "Sprite"), Ref("shared", "Sprite")}}};
        json page2 = {{"material", Ref("m2", "Material")}, {"clipMaterial", Ref("c2", "Material")},
                      {"mSprites", {Ref("shared2", "Sprite")}}};
        // The middle page is an empty object, so a search for "shared2" has to get past a page
        // without sprites or materials.
        source.File("src/mul.prefab", json{{"components", {Component("MulSpriteAtlas", {{"mAtlases", {page0, json::object(), page2}}})}}}.dump());
        const json texture = {{"file", "src/tex.rgba"}, {"type", "Texture2D"}, {"width", 2}, {"height", 2}};
        source.Bundle({{"url", "ui/atlas.bytes"}, {"assets", {{{"file", "src/atlas.prefab"}, {"type", "GameObject"}}}}});
        source.Bundle({{"url", "ui/tex.bytes"}, {"assets", {texture}}});
        source.Bundle({{"url", "ui/hero.bytes"}, {"assets", {{{"file", "src/hero.prefab"}, {"type", "GameObject"}}}}});
        source.Bundle({{"url", "ui/mat.bytes"}, {"assets", {{{"file", "src/mat.mat"}, {"type", "Material"}}}}});
        // The sprites refer to their texture as "tex", the name taken from src/tex.rgba, so the
        // texture is packed in the same bundle.
        source.Bundle({{"url", "ui/icons.bytes"},
                       {"assets",
                        {texture,
                         {{"type", "Sprite"}, {"name", "sword"}, {"texture", "tex"}},
                         {{"type", "Sprite"}, {"name", "shield"}, {"texture", "tex"}},
                         {{"file", "src/icons.atlas"}, {"type", "SpriteAtlas"}}}}});
        // One material file is packed four times under different names, since the tests compare
        // just the names. These must match the references in the pages above.
        json mulAssets = {texture,
                          {{"file", "src/mat.mat"}, {"type", "Material"}, {"name", "m0"}},
                          {{"file", "src/mat.mat"}, {"type", "Material"}, {"name", "c0"}},
                          {{"file", "src/mat.mat"}, {"type", "Material"}, {"name", "m2"}},
                          {{"file", "src/mat.mat"}, {"type", "Material"}, {"name", "c2"}},
                          {{"file", "src/mul.prefab"}, {"type", "GameObject"}}};
        for (const char* name : {"a", "shared", "shared2"}) mulAssets.push_back({{"type", "Sprite"}, {"name", name}, {"texture", "tex"}});
        source.Bundle({{"url", "ui/mul.bytes"}, {"assets", mulAssets}});
        source.Bundle({{"url", "ui/clip.bytes"}, {"assets", {{{"file", "src/clip.anim"}, {"type", "AnimationClip"}}}}});
        source.Bundle({{"url", "ui/sky.bytes"}, {"assets", {{{"file", "src/sky.cube"}, {"type", "Cubemap"}}}}});
    }

    // Frames until the condition holds; fails after a bound.
    void FramesUntil(const std::function<bool()>& done) {
        // The condition is evaluated up to 51 times, once per round and once in the final check,
        // so it should have no side effects. A failed assertion leaves this helper but not the
        // test that called it.
        for (int i = 0; i < 50 && !done(); ++i) Frames(1);
        ASSERT_TRUE(done());
    }

    // Looks up without loading, so asking does not change what is cached. The kind is part of the
    // lookup along with the path.
    static std::shared_ptr<AssetLoader> CachedAsset(const std::string& path, const engine::AssetType& kind) {
        return AbstractLoader::GetCacheLoader<AssetLoader>(path, &kind);
    }
    // -1 when no loader is cached, 0 when one is cached but unreferenced.
    static int CountOf(const std::string& path, const engine::AssetType& kind) {
        const auto loader = CachedAsset(path, kind);
        return loader ? loader->RefCount() : -1;
    }

    packfixture::SourceFolder source = Source();
};

}  // namespace binderfixture
