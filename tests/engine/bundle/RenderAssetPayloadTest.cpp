/*
 * Checks how raw payload bytes turn into render assets such as shaders, materials, textures and
 * clips, and how bad payloads are refused. A table drives AssetPayload::Decode through one
 * parameterised test; separate tests cover the kinds' parents, the engine's shader registry,
 * copying a material and the lookup of a material's shader inside a written bundle. Engine shaders
 * are shared by the whole process, so the fixture that adds one resets the registry afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetPayload.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/RenderAssets.h"
#include "tests/support/TempDir.h"

using engine::Asset;
using engine::AssetType;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Throws on a wrong class instead of returning null, so the checks in the table can use the
// reference directly, and a mismatch fails the test instead of crashing it.
template <class T>
T& as(const std::shared_ptr<Asset>& asset) {
    auto* typed = dynamic_cast<T*>(asset.get());
    if (typed == nullptr) throw std::logic_error("decoded to the wrong class");
    return *typed;
}

// One row of the table. The check decides which way the row goes: with one, decoding must succeed
// and the check inspects the asset; without one, decoding must fail and the reason must appear in
// the message.
struct PayloadCase {
    const char* label;
    const AssetType* kind;
    std::string payload;
    std::function<void(const std::shared_ptr<Asset>&)> check;  // null: the payload is refused
    std::string reason;                                        // part of the refusal
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing row, where
// it would otherwise dump the struct's bytes.
void PrintTo(const PayloadCase& c, std::ostream* out) { *out << c.label; }

// Labels become test names, so they must be unique and hold only letters and digits. The font
// payload passes its length, 6, because it starts with a zero byte that would otherwise end the
// string at once. The width 2147483648 is 2^31, one more than a signed 32-bit integer holds, so it
// must be refused and not wrap to a negative size.
const std::vector<PayloadCase> kPayloads = {
    {"ShaderIsItsName", &AssetType::Shader, "Custom/Hero Skin\r\n",
     [](const auto& a) { EXPECT_EQ(as<engine::Shader>(a).name(), "Custom/Hero Skin"); }, ""},
    {"ShaderEmpty", &AssetType::Shader, "\n", nullptr, "shader's name on one line"},
    {"ShaderTwoLines", &AssetType::Shader, "UI/Default\nStandard", nullptr, "one line"},
    {"MaterialFull", &AssetType::Material,
     R"({"shader": "Standard", "floats": {"_Cutoff": 0.25}, "colors": {"_Color": [1, 0.5, 0, 1]}})",
     [](const auto& a) {
         const auto& material = as<engine::Material>(a);
         EXPECT_EQ(material.name(), "asset");
         // Decoding here has no bundle to search, so the name resolves to the engine's own shader,
         // the very object that Find returns. An unknown name is no error: the material is made
         // with a null shader.
         EXPECT_EQ(material.shader(), engine::Shader::Find("Standard"));
         EXPECT_FLOAT_EQ(material.floats.at("_Cutoff"), 0.25f);
         EXPECT_EQ(material.colors.at("_Color"), (engine::Color{1, 0.5f, 0, 1}));
     },
     ""},
    {"MaterialUnknownShaderHasNone", &AssetType::Material, R"({"shader": "Nowhere/Shader"})",
     [](const auto& a) { EXPECT_EQ(as<engine::Material>(a).shader(), nullptr); }, ""},
    {"MaterialNotJson", &AssetType::Material, "shader=Standard", nullptr, "material payload is not a JSON object"},
    {"MaterialShaderNotText", &AssetType::Material, R"({"shader": 3})", nullptr, "\"shader\""},
    {"MaterialFloatNotNumber", &AssetType::Material, R"({"floats": {"_Cutoff": "half"}})", nullptr, "_Cutoff"},
    {"MaterialColourThreeChannels", &AssetType::Material, R"({"colors": {"_Color": [1, 1, 1]}})", nullptr,
     "[r, g, b, a]"},
    {"FontKeepsItsName", &AssetType::Font, std::string("\0\1 ttf", 6),
     [](const auto& a) { EXPECT_EQ(as<engine::Font>(a).name(), "asset"); }, ""},
    {"Cubemap", &AssetType::Cubemap, R"({"size": 128})",
     [](const auto& a) {
         EXPECT_EQ(as<engine::Cubemap>(a).size(), 128);
         // A cubemap also counts as a Texture, so a request for the parent kind accepts it.
         EXPECT_TRUE(a->IsA(AssetType::Texture));
     },
     ""},
    {"CubemapZero", &AssetType::Cubemap, R"({"size": 0})", nullptr, "\"size\" must be a whole number"},
    {"CubemapFraction", &AssetType::Cubemap, R"({"size": 1.5})", nullptr, "\"size\""},
    {"RenderTexture", &AssetType::RenderTexture, R"({"width": 256, "height": 64})",
     [](const auto& a) {
         EXPECT_EQ(as<engine::RenderTexture>(a).width(), 256);
         EXPECT_EQ(as<engine::RenderTexture>(a).height(), 64);
     },
     ""},
    {"RenderTextureNoHeight", &AssetType::RenderTexture, R"({"width": 256})", nullptr, "no \"height\""},
    {"RenderTextureTooWide", &AssetType::RenderTexture, R"({"width": 2147483648, "height": 1})", nullptr,
     "\"width\""},
    {"AnimationClip", &AssetType::AnimationClip, R"({"length": 1.5})",
     [](const auto& a) {
         EXPECT_FLOAT_EQ(as<engine::AnimationClip>(a).length(), 1.5f);
         // A clip without "wrapMode" gets Default, which does not loop; only the next row, with
         // "Loop", does.
         EXPECT_EQ(as<engine::AnimationClip>(a).wrapMode(), engine::WrapMode::Default);
         EXPECT_FALSE(as<engine::AnimationClip>(a).isLooping());
     },
     ""},
    {"AnimationClipLooping", &AssetType::AnimationClip, R"({"length": 1, "wrapMode": "Loop"})",
     [](const auto& a) { EXPECT_TRUE(as<engine::AnimationClip>(a).isLooping()); }, ""},
    {"AnimationClipUnknownWrap", &AssetType::AnimationClip, R"({"length": 1, "wrapMode": "Forever"})", nullptr,
     "\"wrapMode\" must be"},
    {"AnimationClipNegative", &AssetType::AnimationClip, R"({"length": -1})", nullptr, "not negative"},
    {"PlayableAsset", &AssetType::PlayableAsset, R"({"duration": 0})",
     [](const auto& a) { EXPECT_DOUBLE_EQ(as<engine::PlayableAsset>(a).duration(), 0.0); }, ""},
    {"PlayableAssetArray", &AssetType::PlayableAsset, R"([{"duration": 2}])", nullptr, "not a JSON object"},
};

class RenderPayloads : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(RenderPayloads, DecodeOrRefuseWithAReason) {
    const PayloadCase& c = GetParam();
    std::string why;
    const Bytes payload = bytesOf(c.payload);
    // The empty braces pass a BundleAssets with no lookup set, so every row must decode without
    // help from other assets.
    const auto asset = engine::AssetPayload::Decode("asset", *c.kind, payload, {}, &why);
    if (!c.check) {
        EXPECT_EQ(asset, nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        return;
    }
    ASSERT_NE(asset, nullptr) << why;
    // Compares the address and so demands the exact kind; IsA would also accept a derived one.
    EXPECT_EQ(&asset->type(), c.kind);
    c.check(asset);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RenderPayloads, ::testing::ValuesIn(kPayloads),
                         [](const auto& info) { return std::string(info.param.label); });

// Find must return the address of the shared kind object and not an equal copy, because kinds are
// compared by address elsewhere.
TEST(AssetKinds, NewKindsAreKnownByNameWithTheirParents) {
    EXPECT_EQ(AssetType::Find("Cubemap"), &AssetType::Cubemap);
    EXPECT_TRUE(AssetType::Cubemap.IsA(AssetType::Texture));
    EXPECT_EQ(AssetType::Find("PlayableAsset"), &AssetType::PlayableAsset);
    EXPECT_EQ(AssetType::PlayableAsset.parent(), &AssetType::Object);
}

// Resets the registry after each test, even a failed one, so that an added shader such as
// "Test/Extra" cannot leak into later tests.
class EngineShaders : public ::testing::Test {
protected:
    void TearDown() override { engine::Shader::ResetBuiltinsForTests(); }
};

TEST_F(EngineShaders, TheEngineKnowsItsOwnShadersAndThoseAdded) {
    for (const char* name : {"UI/Default", "Sprites/Default", "Standard"}) {
        SCOPED_TRACE(name);
        const auto shader = engine::Shader::Find(name);
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->name(), name);
        // Materials compare shaders by pointer, so a second Find has to return the same object.
        EXPECT_EQ(engine::Shader::Find(name), shader) << "one object per engine shader";
    }
    EXPECT_EQ(engine::Shader::Find("ui/default"), nullptr) << "names are exact";

    const auto standard = engine::Shader::Find("Standard");
    // Adding a known name must leave its shader in place: materials may already hold that object,
    // and a replacement would no longer equal theirs.
    engine::Shader::AddBuiltin("Standard");
    EXPECT_EQ(engine::Shader::Find("Standard"), standard) << "adding a known name keeps its shader";
    engine::Shader::AddBuiltin("Test/Extra");
    ASSERT_NE(engine::Shader::Find("Test/Extra"), nullptr);

    // The reset drops added shaders but keeps the engine's own objects, so a pointer to "Standard"
    // taken earlier still matches.
    engine::Shader::ResetBuiltinsForTests();
    EXPECT_EQ(engine::Shader::Find("Test/Extra"), nullptr);
    EXPECT_EQ(engine::Shader::Find("Standard"), standard);
}

// The copy shares the shader object but has its own float and colour maps. The second half changes
// all three on the copy and checks that the original keeps its values.
TEST(MaterialCopy, IsANewMaterialWithTheSameShaderAndItsOwnProperties) {
    engine::Material original("glow", engine::Shader::Find("Standard"));
    original.floats["_Power"] = 2;
    original.colors["_Color"] = engine::Color::red();
    const auto copy = original.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &original);
    EXPECT_EQ(copy->name(), "glow");
    EXPECT_EQ(copy->shader(), original.shader());
    EXPECT_EQ(copy->floats, original.floats);

    copy->floats["_Power"] = 5;
    copy->colors["_Color"] = engine::Color::blue();
    copy->setShader(nullptr);
    EXPECT_FLOAT_EQ(original.floats.at("_Power"), 2);
    EXPECT_EQ(original.colors.at("_Color"), engine::Color::red());
    EXPECT_NE(original.shader(), nullptr);
}

// A material's shader comes from its own bundle first, looked up by the shader's name (not the
// asset's), even where the engine has a shader of the same name.
TEST(MaterialInBundle, TakesTheBundleShaderOfThatNameBeforeTheEngines) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "mats.bytes").string();
    // The shader is added after the materials that name it, and its asset name "uidefault" differs
    // from its shader name "UI/Default". Finding it therefore depends neither on the order of
    // entries nor on the asset's name.
    engine::BundleWriter()
        .AddRaw("glow", AssetType::Material, bytesOf(R"({"shader": "UI/Default"})"))
        .AddRaw("plain", AssetType::Material, bytesOf(R"({"shader": "Sprites/Default"})"))
        .AddRaw("uidefault", AssetType::Shader, bytesOf("UI/Default\n"))
        .WriteTo(path);
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);

    auto glow = std::dynamic_pointer_cast<engine::Material>(bundle->LoadAsset("glow", AssetType::Material));
    // The material was loaded first and has already brought in its shader; loading that asset
    // directly must give the same object, which the pointer comparison below relies on.
    const auto bundleShader = bundle->LoadAsset("uidefault", AssetType::Shader);
    ASSERT_TRUE(glow && bundleShader);
    EXPECT_EQ(bundleShader->name(), "UI/Default");
    EXPECT_EQ(glow->shader(), bundleShader);
    // The engine has a "UI/Default" too, so this shows that the bundle's shader won.
    EXPECT_NE(glow->shader(), engine::Shader::Find("UI/Default"));

    auto plain = std::dynamic_pointer_cast<engine::Material>(bundle->LoadAsset("plain", AssetType::Material));
    ASSERT_TRUE(plain);
    // The bundle has no shader of this name, so the lookup falls back to the engine's.
    EXPECT_EQ(plain->shader(), engine::Shader::Find("Sprites/Default"));
}

}  // namespace
