/*
 * Builds a small UI bundle in memory, writes it to a temporary file, loads it through AssetBundle
 * and checks that JSON templates become objects with their components, assets and children in
 * place. References go by name and kind, and a later load of the same name must give the very
 * instance the panel already uses. Other tests hand FromJson a lookup of their own, to cover
 * references that find nothing and field values that must be refused. The component readers have
 * to be registered before a template is read, so both fixtures do that in SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/KitComponents.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetKit.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AssetType;
using engine::GameObjectTemplate;
using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
Bytes jsonBytes(const json& value) { return bytesOf(value.dump()); }
json ref(const std::string& asset, const std::string& kind) { return {{"asset", asset}, {"kind", kind}}; }

json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// A UI bundle as artists would build it: an atlas template, a canvas atlas and a panel that
// uses both, with a titled child.
Bytes uiBundle() {
    // nlohmann turns a braced list into an object when every element is a pair starting with a
    // string, and into an array otherwise. The brace levels here therefore decide whether
    // "sprites" and "components" come out as lists.
    const json atlasTemplate = {
        {"name", "common_atlas"},
        {"components",
         {component("WidgetAtlas", {{"material", ref("ui_mat", "Material")},
                                    {"sprites",
                                     {{{"name", "btn"}, {"x", 0}, {"y", 0}, {"width", 1}, {"height", 2}},
                                      {{"name", "frame"}, {"x", 1}, {"y", 0}, {"width", 1}, {"height", 2}}}}})}}};
    // The SpriteWidget refers to the atlas on common_atlas although the panel has a WidgetAtlas of
    // its own, so a mix-up of the two shows. The entry "own" leaves out x and y, which are
    // expected to read as 0.
    const json panel = {
        {"name", "panel"},
        {"layer", 5},
        {"components",
         {component("SpriteWidget", {{"atlas", ref("common_atlas", "GameObject")},
                                     {"spriteName", "frame"},
                                     {"width", 101},
                                     {"height", 40},
                                     {"pivot", "BottomRight"},
                                     {"depth", 3}}),
          component("WidgetAtlas", {{"sprites", {{{"name", "own"}, {"width", 4}, {"height", 4}}}}}),
          component("Image", {{"sprite", ref("Icon_Sword", "Sprite")},
                              {"atlas", ref("icons", "SpriteAtlas")},
                              {"material", ref("ui_mat", "Material")},
                              {"enabled", false}})}},
        {"children",
         {{{"name", "title"},
           {"rect", true},
           {"components", {component("Text", {{"text", "Shop"}, {"font", ref("Title", "Font")}})}}}}}};
    // The texture takes 16 bytes: 2 by 2 pixels at 4 bytes each. The panel is added before
    // common_atlas, so a reference to an entry added later has to resolve as well.
    return engine::BundleWriter()
        .AddTexture2D("ui_atlas", 2, 2, Bytes(16, 0xff))
        .AddSprite("Icon_Sword", "ui_atlas", {0, 0, 1, 1})
        .AddSprite("icon_shield", "ui_atlas", {1, 0, 1, 1})
        .AddRaw("icons", AssetType::SpriteAtlas, engine::SpriteAtlas::Encode({"Icon_Sword", "icon_shield"}))
        .AddRaw("ui_mat", AssetType::Material, jsonBytes(json{{"shader", "UI/Default"}}))
        .AddRaw("Title", AssetType::Font, bytesOf("font file"))
        .AddRaw("panel", AssetType::GameObject, jsonBytes(panel))
        .AddRaw("common_atlas", AssetType::GameObject, jsonBytes(atlasTemplate))
        .Encode();
}

class KitTemplate : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterKitComponents();
        const auto path = dir.path() / "ui.bytes";
        // The stream is a temporary that dies at the end of the statement, which flushes and
        // closes the file before LoadFromFile opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bundleBytes.data()),
                                                    static_cast<std::streamsize>(bundleBytes.size()));
        bundle = engine::AssetBundle::LoadFromFile(path.string());
        ASSERT_TRUE(bundle);
    }
    void TearDown() override {
        // gtest runs this even when SetUp failed, and one test unloads and resets the bundle
        // itself, so it may be null here.
        if (bundle) bundle->Unload(true);
    }

    template <class T>
    std::shared_ptr<T> load(const std::string& name, const AssetType& kind) {
        return std::dynamic_pointer_cast<T>(bundle->LoadAsset(name, kind));
    }

    testsupport::TempDir dir;
    Bytes bundleBytes = uiBundle();
    std::shared_ptr<engine::AssetBundle> bundle;
};

TEST_F(KitTemplate, APanelLoadsWithItsWidgetsAtlasesImageAndText) {
    auto panel = load<GameObjectTemplate>("panel", AssetType::GameObject);
    ASSERT_TRUE(panel);
    engine::GameObject* root = panel->root();
    ASSERT_NE(root, nullptr);

    auto* widget = root->GetComponent<engine::SpriteWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->spriteName, "frame");
    EXPECT_EQ(widget->width, 101);
    EXPECT_EQ(widget->height, 40);
    EXPECT_EQ(widget->pivot, engine::WidgetPivot::BottomRight);
    EXPECT_EQ(widget->depth, 3);
    auto atlasTemplate = load<GameObjectTemplate>("common_atlas", AssetType::GameObject);
    ASSERT_TRUE(atlasTemplate);
    // Pointer equality: the widget uses the component on the template's root itself, not a copy,
    // and loading common_atlas again gives the same template.
    EXPECT_EQ(widget->atlas.get(), atlasTemplate->root()->GetComponent<engine::WidgetAtlas>());
    ASSERT_TRUE(widget->atlas);
    EXPECT_EQ(widget->atlas->material, load<engine::Material>("ui_mat", AssetType::Material));
    ASSERT_NE(widget->atlas->GetSprite("frame"), nullptr);
    EXPECT_EQ(*widget->atlas->GetSprite("frame"), (engine::WidgetSprite{"frame", 1, 0, 1, 2}));
    EXPECT_EQ(widget->atlas->GetSprite("own"), nullptr);

    auto* own = root->GetComponent<engine::WidgetAtlas>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->sprites, (std::vector<engine::WidgetSprite>{{"own", 0, 0, 4, 4}}));
    EXPECT_EQ(own->material, nullptr);

    auto* image = root->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // The sprite was stored as "Icon_Sword" and is asked for in lower case, so the lookup must
    // ignore case; "Title" and "title" do the same for the font below.
    EXPECT_EQ(image->sprite(), load<engine::Sprite>("icon_sword", AssetType::Sprite));
    EXPECT_EQ(image->atlas, load<engine::SpriteAtlas>("icons", AssetType::SpriteAtlas));
    EXPECT_EQ(image->material(), load<engine::Material>("ui_mat", AssetType::Material));
    EXPECT_FALSE(image->enabled());

    engine::Transform* title = root->transform()->Find("title");
    ASSERT_NE(title, nullptr);
    auto* text = title->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Shop");
    EXPECT_EQ(text->font(), load<engine::Font>("title", AssetType::Font));
}

// A copy placed in the scene draws from the same atlas template, which stays outside the scene.
TEST_F(KitTemplate, ACopyInTheSceneKeepsPointingAtTheAtlasTemplate) {
    auto panel = load<GameObjectTemplate>("panel", AssetType::GameObject);
    ASSERT_TRUE(panel);
    engine::GameObject* window = engine::GameObject::Create("window");
    engine::GameObject* copy = engine::WidgetKit::AddChild(*window, *panel->root());
    ASSERT_NE(copy, nullptr);
    auto* widget = copy->GetComponent<engine::SpriteWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->atlas.get(), panel->root()->GetComponent<engine::SpriteWidget>()->atlas.get());
    // The panel's template sits on layer 5, and AddChild is expected to put the copy on its
    // parent's layer instead.
    EXPECT_EQ(copy->layer(), window->layer());

    // Passing true also takes down the atlas template that was loaded, even though panel is still
    // held here, and the copy's reference must then test false rather than dangle.
    bundle->Unload(true);
    bundle.reset();
    EXPECT_FALSE(widget->atlas);
}

TEST_F(KitTemplate, ReferencesTheBundleDoesNotHoldReadNull) {
    const json node = {{"components",
                        {component("Image", {{"sprite", ref("nowhere", "Sprite")}, {"material", nullptr}}),
                         component("SpriteWidget", {{"atlas", ref("nowhere", "GameObject")}})}}};
    std::string why;
    // The lookup answers null for every name. The template is still built: an asset that cannot be
    // found leaves the field empty, whereas a reference of the wrong kind is an error, as the
    // bad-field rows show.
    auto made = GameObjectTemplate::FromJson(
        "loose", node, [](const std::string&, const AssetType&) { return std::shared_ptr<engine::Asset>(); }, &why);
    ASSERT_TRUE(made) << why;
    auto* image = made->root()->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite(), nullptr);
    // An explicit null is accepted too, and the image then answers with the shared default
    // material.
    EXPECT_EQ(image->material(), engine::Graphic::DefaultGraphicMaterial());
    EXPECT_FALSE(made->root()->GetComponent<engine::SpriteWidget>()->atlas);
}

struct BadField {
    const char* what;
    json component;
    const char* field;
};

void PrintTo(const BadField& c, std::ostream* out) { *out << c.what; }

class KitTemplateBadField : public testsupport::WorldTest, public ::testing::WithParamInterface<BadField> {
protected:
    void SetUp() override { engine::RegisterKitComponents(); }
};

TEST_P(KitTemplateBadField, FailsTheTemplateNamingTheField) {
    const json node = {{"components", {GetParam().component}}};
    std::string why;
    // Missing assets are tolerated, as the test above shows, so returning null for other kinds
    // cannot by itself make a row fail; the failure has to come from the value's form or kind.
    const auto anything = [](const std::string& name, const AssetType& kind) -> std::shared_ptr<engine::Asset> {
        if (kind.IsA(AssetType::Material)) return std::make_shared<engine::Material>(name, nullptr);
        return nullptr;
    };
    EXPECT_FALSE(GameObjectTemplate::FromJson("bad", node, anything, &why));
    // The quotes are part of the search. Without them a short name such as "x" would match almost
    // any message, for instance the x in "expected".
    EXPECT_NE(why.find(std::string("'") + GetParam().field + "'"), std::string::npos) << why;
}

// Rows cover wrong JSON types, unknown names, bad references and numbers out of range; 1LL << 40
// is 1099511627776, far past 32 bits. The enum rows rely on 8, -1, 3 and 11 being refused, so
// adding members to an enum can outdate a row. For a fault inside a sprite entry the inner field
// is named, "x" and not "sprites".
INSTANTIATE_TEST_SUITE_P(
    Fields, KitTemplateBadField,
    ::testing::Values(
        BadField{"UnknownPivot", component("SpriteWidget", {{"pivot", "Middle"}}), "pivot"},
        BadField{"WidthAsText", component("SpriteWidget", {{"width", "wide"}}), "width"},
        BadField{"DepthOutOfRange", component("TextureWidget", {{"depth", 1LL << 40}}), "depth"},
        BadField{"MaterialOfAnotherKind", component("Image", {{"material", ref("title", "Font")}}), "material"},
        BadField{"UnknownKindName", component("Image", {{"sprite", ref("icon", "Spright")}}), "sprite"},
        BadField{"ReferenceWithoutKind", component("RawImage", {{"texture", {{"asset", "bg"}}}}), "texture"},
        BadField{"SpriteListAsObject", component("WidgetAtlas", {{"sprites", json::object()}}), "sprites"},
        BadField{"FractionalSpriteX",
                 component("WidgetAtlas", {{"sprites", {{{"name", "a"}, {"x", 1.5}}}}}), "x"},
        BadField{"ClipsAsReference", component("Animation", {{"clips", ref("walk", "AnimationClip")}}), "clips"},
        BadField{"TextAsNumber", component("Text", {{"text", 5}}), "text"},
        BadField{"ImageTypePastTheLast", component("Image", {{"type", 8}}), "type"},
        BadField{"NegativeImageType", component("Image", {{"type", -1}}), "type"},
        BadField{"MirrorTypePastQuarter", component("Image", {{"mirrorType", 3}}), "mirrorType"},
        BadField{"SpriteTypePastTheLast", component("SpriteWidget", {{"type", 11}}), "type"},
        BadField{"EnabledAsNumber", component("PlayableDirector", {{"enabled", 1}}), "enabled"},
        BadField{"TimelineOfAnotherKind",
                 component("PlayableDirector", {{"playableAsset", ref("walk", "AnimationClip")}}), "playableAsset"}),
    [](const auto& info) { return std::string(info.param.what); });

// The fixtures register the kinds again before each of their tests in one process, so repeated
// calls must do no harm. A kind left out of this list goes untested here.
TEST(KitComponents, RegisteringTwiceKeepsEveryTypeRegistered) {
    engine::RegisterKitComponents();
    engine::RegisterKitComponents();
    for (const char* type : {"Image", "RawImage", "Text", "SpriteWidget", "TextureWidget", "WidgetAtlas",
                             "SpriteRenderer", "MeshFilter", "MeshRenderer", "Animation", "PlayableDirector"}) {
        EXPECT_NE(engine::ComponentRegistry::Find(type), nullptr) << type;
    }
}

}  // namespace
