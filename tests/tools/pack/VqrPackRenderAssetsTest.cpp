/*
 * Packs source files of the render kinds into one bundle, reads the bundle back with the engine's
 * own loader and compares values and references. The fixture writes the good sources and describes
 * them as JSON; the round-trip test packs them unchanged. The parameterised test adds one faulty
 * file to the same list, so the error it catches must come from that file, and then checks that
 * the bundle was not written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Text.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackError.h"

namespace fs = std::filesystem;
using engine::AssetType;
using nlohmann::json;

namespace {

// A reference as a template field holds it: the asset's name in the bundle, such as "skin" for
// art/skin.mat, and its kind.
json ref(const std::string& asset, const std::string& kind) { return {{"asset", asset}, {"kind", kind}}; }

// One bundle with a source file of every render kind and a template that uses them.
class PackedRenderAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterKitComponents();
        // Nested braces become JSON by their shape: a list made up only of pairs that start with a
        // string turns into an object, any other list into an array. Keep the extra braces around
        // "children", "components" and "clips", which have to stay arrays even with a single
        // element.
        const json prefab = {
            {"name", "Hero"},
            {"children",
             {{{"name", "body"},
               {"components",
                {{{"type", "MeshRenderer"}, {"fields", {{"sharedMaterial", ref("skin", "Material")}}}},
                 {{"type", "Animation"}, {"fields", {{"clips", {ref("walk", "AnimationClip")}}}}}}}},
              {{"name", "caption"},
               {"rect", true},
               {"components", {{{"type", "Text"}, {"fields", {{"text", "hi"}, {"font", ref("main", "Font")}}}}}}},
              {{"name", "cutscene"},
               {"components",
                {{{"type", "PlayableDirector"}, {"fields", {{"playableAsset", ref("intro", "PlayableAsset")}}}}}}}}}};
        // The font bytes begin with a zero, so their length of 4 is given; a plain C string would
        // end there and leave the file empty.
        source.File("art/hero.shader", "Custom/Hero\n")
            .File("art/skin.mat", R"({"shader": "Custom/Hero", "colors": {"_Color": [1, 0, 0, 1]}})")
            .File("art/main.ttf", std::string("\0\1\2\3", 4))
            .File("art/sky.cubemap", R"({"size": 64})")
            .File("art/minimap.json", R"({"width": 128, "height": 96})")
            .File("art/walk.anim", R"({"length": 0.5})")
            .File("art/intro.playable", R"({"duration": 3})")
            .File("art/Hero.prefab", prefab.dump());
    }

    // Takes the asset list as an argument so that a test can append to it before packing.
    json bundle(const json& assets) const { return {{"url", "art/hero.bytes"}, {"assets", assets}}; }

    // The template and the material stand ahead of the assets they refer to, so packing this list
    // also covers references to later entries.
    json allAssets() const {
        return json::array({{{"file", "art/Hero.prefab"}, {"type", "GameObject"}},
                            {{"file", "art/skin.mat"}, {"type", "Material"}},
                            {{"file", "art/hero.shader"}, {"type", "Shader"}},
                            {{"file", "art/main.ttf"}, {"type", "Font"}},
                            {{"file", "art/sky.cubemap"}, {"type", "Cubemap"}},
                            {{"file", "art/minimap.json"}, {"type", "RenderTexture"}},
                            {{"file", "art/walk.anim"}, {"type", "AnimationClip"}},
                            {{"file", "art/intro.playable"}, {"type", "PlayableAsset"}}});
    }

    // Null both when the bundle gives no asset and when the asset is of another C++ type, so one
    // ASSERT_TRUE on the result covers both.
    template <class T>
    std::shared_ptr<T> load(engine::AssetBundle& from, const std::string& name, const AssetType& kind) {
        return std::dynamic_pointer_cast<T>(from.LoadAsset(name, kind));
    }

    // Declared before `source`, whose initialiser uses its path; members are built in this order
    // and destroyed in the reverse one.
    testsupport::TempDir dir;
    packfixture::SourceFolder source{dir.path() / "source"};
};

TEST_F(PackedRenderAssets, EveryKindPacksAndLoadsAndTheTemplateUsesThem) {
    source.Bundle(bundle(allAssets())).PackInto(dir.path() / "out");
    auto packed = engine::AssetBundle::LoadFromFile((dir.path() / "out" / "art/hero.bytes").string());
    ASSERT_TRUE(packed);

    // Names are the file stems in lower case. The shader and the template are both called "hero"
    // (hero.shader, Hero.prefab), and only the kind passed here tells them apart.
    const auto shader = load<engine::Shader>(*packed, "hero", AssetType::Shader);
    const auto material = load<engine::Material>(*packed, "skin", AssetType::Material);
    const auto font = load<engine::Font>(*packed, "main", AssetType::Font);
    const auto clip = load<engine::AnimationClip>(*packed, "walk", AssetType::AnimationClip);
    const auto intro = load<engine::PlayableAsset>(*packed, "intro", AssetType::PlayableAsset);
    ASSERT_TRUE(shader && material && font && clip && intro);
    EXPECT_EQ(shader->name(), "Custom/Hero");
    // Compares identity, not content: the material must hold the very shader object that loading
    // it by name returned.
    EXPECT_EQ(material->shader(), shader);
    EXPECT_EQ(material->colors.at("_Color"), engine::Color::red());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_DOUBLE_EQ(intro->duration(), 3.0);
    // Packed as a Cubemap but asked for by the broader kind Texture, which must find it too.
    const auto sky = load<engine::Cubemap>(*packed, "sky", AssetType::Texture);
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->size(), 64);
    const auto minimap = load<engine::RenderTexture>(*packed, "minimap", AssetType::RenderTexture);
    ASSERT_TRUE(minimap);
    EXPECT_EQ(minimap->width(), 128);
    EXPECT_EQ(minimap->height(), 96);

    const auto hero = load<engine::GameObjectTemplate>(*packed, "hero", AssetType::GameObject);
    ASSERT_TRUE(hero && hero->root());
    EXPECT_EQ(hero->root()->name(), "Hero");
    engine::GameObject* body = hero->root()->transform()->Find("body")->gameObject();
    // The template's references must resolve to the same objects that were loaded one by one
    // above, not to copies of them.
    EXPECT_EQ(body->GetComponent<engine::MeshRenderer>()->sharedMaterial, material);
    EXPECT_EQ(body->GetComponent<engine::Animation>()->GetClip("walk"), clip);
    EXPECT_EQ(hero->root()->transform()->Find("caption")->gameObject()->GetComponent<engine::Text>()->font(), font);
    EXPECT_EQ(hero->root()->transform()->Find("cutscene")->gameObject()->GetComponent<engine::PlayableDirector>()->playableAsset,
              intro);
}

// One faulty file: `file` is put below bad/, `type` is its asset type in the bundle, and `reason`
// is a piece of text the error must contain.
struct BadSource {
    const char* label;
    const char* file;
    const char* type;
    std::string content;
    std::string reason;
};

// Found by GoogleTest through the argument's type; without it a failing case would print the
// struct as raw bytes.
void PrintTo(const BadSource& c, std::ostream* out) { *out << c.label; }

class PackRefusesBadSources : public PackedRenderAssets, public ::testing::WithParamInterface<BadSource> {};

TEST_P(PackRefusesBadSources, NamingTheFileAndTheReasonAndWritingNothing) {
    const BadSource& c = GetParam();
    source.File(std::string("bad/") + c.file, c.content);
    // All the other entries are the good ones, so the added file is the single cause for a
    // refusal.
    json assets = allAssets();
    assets.push_back({{"file", std::string("bad/") + c.file}, {"type", c.type}});
    source.Bundle(bundle(assets));
    try {
        source.PackInto(dir.path() / "out");
        // Reached only when no exception came; FAIL also returns, so the checks below are skipped.
        // An exception of another type leaves the handler and fails the test as well.
        FAIL() << "packed a bad " << c.type;
    } catch (const vqrpack::PackError& error) {
        const std::string message = error.what();
        // The message gives the bundle first and then the file without its bad/ folder, as in
        // "bundle 'art/hero.bytes': blank.shader".
        EXPECT_NE(message.find(std::string("bundle 'art/hero.bytes': ") + c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "art/hero.bytes"));
}

// Labels become parts of the test names, so they must be unique and hold only letters, digits and
// underscores. A content of "{}" or "[]" is valid JSON on purpose: it gets past the parser and
// reaches the check for a missing field or a wrong shape.
const std::vector<BadSource> kBadSources = {
    {"ShaderWithoutName", "blank.shader", "Shader", "\n", "shader's name"},
    {"MaterialNotJson", "broken.mat", "Material", "shader: Standard", "not a JSON object"},
    {"MaterialBadColour", "dim.mat", "Material", R"({"colors": {"_Color": "red"}})", "[r, g, b, a]"},
    {"CubemapWithoutSize", "sky2.cubemap", "Cubemap", "{}", "no \"size\""},
    {"RenderTextureNegative", "rt2.json", "RenderTexture", R"({"width": -1, "height": 4})", "\"width\""},
    {"ClipLengthText", "run.anim", "AnimationClip", R"({"length": "long"})", "\"length\""},
    {"PlayableNegative", "outro.playable", "PlayableAsset", R"({"duration": -2})", "not negative"},
    {"TemplateNotAnObject", "list.prefab", "GameObject", "[]", "a template must be a JSON object"},
    {"SceneNotAnObject", "town.scene", "Scene", "[]", "a scene must be a JSON object"},
    {"SceneDataWithoutClass", "town.asset", "SceneData", R"({"fields": {}})", "a data asset must be"},
};

// Names each case by its label instead of its index, as in
// Kinds/PackRefusesBadSources.[test]/ClipLengthText, so that adding a row does not rename the
// others.
INSTANTIATE_TEST_SUITE_P(Kinds, PackRefusesBadSources, ::testing::ValuesIn(kBadSources),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
