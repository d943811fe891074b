/*
 * Checks how an effect fits itself to the button it sits on, and how a click loads and replays
 * such an effect. The fixture packs a small effect template and a texture into resources, so the
 * components load them by path. Adjuster tests build a button whose sprite name selects a colour
 * or texture, hang the effect under it and run one frame, in which the items are applied.
 * Controller tests call OnClick or OnEnd directly and look at the child that appears. Two tables
 * cover the colour and number parsing without a world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "effects/EffectTemplates.h"
#include "effects/buttons/ButtonEffectAdjust.h"
#include "effects/buttons/ButtonEffectCtrl.h"
#include "engine/canvas/Image.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/LoaderFixture.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// The nested braces become JSON objects because each inner pair begins with a string. nlohmann's
// json reads other brace lists as arrays.
json component(const char* type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// The defaults let a test name just the values its key uses. An unused colour or material list
// stays empty.
EffectItem Item(engine::ParticleSystem* system, const char* key, const char* val = "", const char* val2 = "",
                std::vector<engine::Color> colors = {}, std::vector<std::shared_ptr<engine::Material>> mats = {}) {
    EffectItem item;
    item.particle = system;
    item.key = key;
    item.val = val;
    item.val2 = val2;
    item.colors = std::move(colors);
    item.mats = std::move(mats);
    return item;
}

// A button effect template "fx/btn" (a controller over one system) and the metal textures
// "tex/metal/btn_a" in the packed resources.
class ButtonEffects : public loaderfixture::LoaderTest {
protected:
    // The component types and effect templates are registered before the resources are installed,
    // so they are known by the time a template naming them is loaded.
    void SetUp() override {
        LoaderTest::SetUp();
        engine::RegisterKitComponents();
        RegisterEffectTemplates();
        packfixture::SourceFolder source = Source();
        // The system does not play on awake, so when a test sees it playing, the controller must
        // have started it.
        const json effect = {{"name", "btn"},
                             {"rect", true},
                             {"components",
                              {component("ParticleSystem", {{"main", {{"duration", 1}, {"playOnAwake", false}}}}),
                               component("ParticleController", {{"particles", {{{"node", ""}}}}})}}};
        source.File("src/btn.prefab", effect.dump());
        source.Bundle({{"url", "fx/btn.bytes"}, {"assets", {{{"file", "src/btn.prefab"}, {"type", "GameObject"}}}}});
        // 64 bytes are 4 x 4 pixels of four channels, all at full value. The length has to match
        // the width and height given below.
        source.File("src/btn_a.rgba", std::string(64, '\xff'));
        source.Bundle({{"url", "tex/metal/btn_a.bytes"},
                       {"assets", {{{"file", "src/btn_a.rgba"}, {"type", "Texture2D"}, {"width", 4}, {"height", 4}}}}});
        Install(source);
    }

    // A button 300 x 100 with an image showing `spriteName`, and its effect object under it.
    GameObject* Button(const std::string& spriteName) {
        GameObject* button = GameObject::CreateUI("button");
        dynamic_cast<engine::RectTransform*>(button->transform())->setSizeDelta({300, 100});
        auto texture = std::make_shared<engine::Texture2D>("t", 8, 8, std::vector<std::uint8_t>{});
        // The sprite receives a raw pointer to the texture. Keeping the shared pointer in the
        // fixture stops the texture from being freed when this function returns.
        textures.push_back(texture);
        button->AddComponent<engine::Image>()->setSprite(std::make_shared<engine::Sprite>(spriteName, texture.get(), engine::SpriteRect{0, 0, 8, 8}));
        GameObject* fx = GameObject::CreateUI("fx", button->transform());
        // Half the button's size on purpose. It shows which rectangle a scale came from: common
        // buttons measure the effect's own 150 x 50, metal ones the button's 300 x 100.
        dynamic_cast<engine::RectTransform*>(fx->transform())->setSizeDelta({150, 50});
        return fx;
    }
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

struct ColourCase {
    const char* sprite;
    // Position of the colour or material to take from an item's lists.
    int index;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.sprite; }

class ColourIndex : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourIndex, FromTheSpriteName) { EXPECT_EQ(ButtonEffectAdjust::ColorIndexOf(GetParam().sprite), GetParam().index); }

// Compound names show which word wins: "btn_yellow_green" gives 0 and not the 3 of yellow, and
// "btn_golden_blue" gives 1 and not the 2 of blue. A name with no listed colour, such as
// "btn_red", falls back to 0.
INSTANTIATE_TEST_SUITE_P(Table, ColourIndex,
                         ::testing::Values(ColourCase{"btn_green", 0}, ColourCase{"btn_yellow_green", 0}, ColourCase{"btn_yellow", 3},
                                           ColourCase{"btn_golden_blue", 1}, ColourCase{"btn_blue", 2}, ColourCase{"btn_red", 0}),
                         [](const auto& info) { return std::string(info.param.sprite); });

struct NumberCase {
    const char* name;
    const char* text;
    float value;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class EffectNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(EffectNumber, ReadsWithAPointWhateverTheLocale) {
    EXPECT_FLOAT_EQ(EffectItem::StringConvertFloat(GetParam().text), GetParam().value);
}

// Reading stops at a second point, so "1.5.7" gives 1.5. Text that holds no number gives 0 instead
// of an error.
INSTANTIATE_TEST_SUITE_P(Table, EffectNumber,
                         ::testing::Values(NumberCase{"Fraction", "1.25", 1.25f}, NumberCase{"Negative", "-0.5", -0.5f},
                                           NumberCase{"Whole", "3", 3}, NumberCase{"Empty", "", 0},
                                           NumberCase{"SecondPointIgnored", "1.5.7", 1.5f}, NumberCase{"Plus", "+2", 2},
                                           NumberCase{"NotANumber", "abc", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonEffects, CommonButtonScalesAndColoursItsItems) {
    GameObject* fx = Button("btn_blue");
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    auto* renderer = fx->AddComponent<engine::ParticleSystemRenderer>();
    auto* adjust = fx->AddComponent<ButtonEffectAdjust>();
    adjust->baseX = 75;
    adjust->baseY = 100;
    const engine::Color colours[4] = {{0, 1, 0, 1}, {1, 0.8f, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    auto mat = std::make_shared<engine::Material>("blue", nullptr);
    // The items share one system and each key changes a different property of it. Only index 2 of
    // the materials is filled, so a wrong colour index would yield null. The last key has no
    // meaning and must be passed over without disturbing the others.
    adjust->effectItems = {
        Item(system, "start_size", "1.5", "2"),
        Item(system, "shape"),
        Item(system, "start_color", "", "", {colours, colours + 4}),
        Item(system, "mat", "", "", {}, {nullptr, nullptr, mat, nullptr}),
        Item(system, "unknown"),
    };
    system->shape.scale = {2, 3, 4};
    Frames(1);
    EXPECT_FLOAT_EQ(adjust->currentX, 150);
    EXPECT_FLOAT_EQ(system->main.startSizeXMultiplier, 1.5f * 2);    // 150 / 75
    EXPECT_FLOAT_EQ(system->main.startSizeYMultiplier, 2 * 0.5f);    // 50 / 100
    // Width scales x by 2 and height scales z by 0.5 while y is kept: 2 * 2 = 4, 3 and 4 * 0.5 =
    // 2.
    EXPECT_EQ(system->shape.scale, (engine::Vector3{4, 3, 2}));
    EXPECT_EQ(system->main.startColor, colours[2]);
    EXPECT_EQ(renderer->material(), mat);
}

TEST_F(ButtonEffects, AColourIndexPastTheListsChangesNothing) {
    GameObject* fx = Button("btn_yellow");
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    auto* adjust = fx->AddComponent<ButtonEffectAdjust>();
    adjust->effectItems = {Item(system, "start_color", "", "", {{1, 0, 0, 1}})};  // one colour, index 3
    Frames(1);
    // White is the colour the system had before, so the item was skipped rather than given the
    // nearest entry.
    EXPECT_EQ(system->main.startColor, (engine::Color{1, 1, 1, 1}));
}

TEST_F(ButtonEffects, MetalButtonTakesItsTextureAndScale) {
    // The suffix has to be cut off before the name is joined to the item's folder: "tex/metal/"
    // and "btn_a" give the path packed by the fixture.
    GameObject* fx = Button("btn_a(Clone)");
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    auto* renderer = fx->AddComponent<engine::ParticleSystemRenderer>();
    // The renderer needs a material first, because the texture is set on a copy of it.
    renderer->sharedMaterial = std::make_shared<engine::Material>("fx", nullptr);
    auto* adjust = fx->AddComponent<ButtonEffectAdjust>();
    adjust->buttonType = ButtonEffectAdjust::ButtonType::METAL;
    adjust->baseX = 150;
    adjust->baseY = 50;
    adjust->effectItems = {Item(system, "", "tex/metal/")};
    Frames(1);
    // The button's size over the base size gives 300 / 150 = 2 and 100 / 50 = 2, and z stays 1.
    EXPECT_EQ(fx->transform()->localScale(), (engine::Vector3{2, 2, 1}));
    engine::Asset* texture = renderer->material()->GetTexture(engine::ShaderProperty::ToID("_MainTex"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "btn_a");
    EXPECT_EQ(renderer->sharedMaterial->GetTexture(engine::ShaderProperty::ToID("_MainTex")), nullptr);  // its own copy
}

TEST_F(ButtonEffects, ZeroBaseSizeLeavesTheEffects) {
    GameObject* fx = Button("btn_green");
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    auto* adjust = fx->AddComponent<ButtonEffectAdjust>();
    // Dividing the width of 150 by this base would give infinity, so the multiplier must keep its
    // value of 1.
    adjust->baseX = 0;
    adjust->effectItems = {Item(system, "start_size", "1", "1")};
    Frames(1);
    EXPECT_FLOAT_EQ(system->main.startSizeXMultiplier, 1);
}

TEST_F(ButtonEffects, TwoClicksLoadTheEffectOnceAndRestartItTwice) {
    GameObject* button = GameObject::CreateUI("button");
    // A child that is already there, so that the place of the effect among its siblings can be
    // checked.
    GameObject::CreateUI("label", button->transform());
    auto* ctrl = button->AddComponent<ButtonEffectCtrl>();
    ctrl->effectPath = "fx/btn";
    ctrl->offsetMax = {5, 6};
    ctrl->offsetMin = {-5, -6};
    Frames(1);
    ctrl->OnClick();
    // Checked with no frame in between: the effect is loaded and playing when OnClick returns.
    ASSERT_NE(ctrl->pc.get(), nullptr);
    ParticleController* first = ctrl->pc.get();
    auto* system = first->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(system->isPlaying());
    // Lets the system's time advance, without which a restart could not be told from continued
    // play.
    Frames(10);
    const float played = system->time();
    ctrl->OnClick();
    EXPECT_EQ(ctrl->pc.get(), first);
    // The label and one effect. A second load would make three.
    EXPECT_EQ(button->transform()->childCount(), 2);
    EXPECT_LT(system->time(), played);  // restarted from the beginning
    // The effect is put in front of the label in child order, not appended after it.
    EXPECT_EQ(button->transform()->GetChild(0), first->transform());
    auto* rect = dynamic_cast<engine::RectTransform*>(first->transform());
    EXPECT_EQ(rect->offsetMax(), (engine::Vector2{5, 6}));
    // Disabling the controller hides the effect object but does not destroy it.
    ctrl->setEnabled(false);
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(ButtonEffects, EndAnimationHidesTheEffectWhenItEnds) {
    GameObject* button = GameObject::CreateUI("button");
    auto* ctrl = button->AddComponent<ButtonEffectCtrl>();
    ctrl->effectPath = "fx/btn";
    Frames(1);
    // Called without an earlier click, so OnEnd has to load the effect by itself.
    ctrl->OnEnd();
    ASSERT_NE(ctrl->pc.get(), nullptr);
    // Long enough for the one-second system of the template to finish. The object is then switched
    // off, yet the controller still holds it.
    Frames(100);
    EXPECT_FALSE(ctrl->pc->gameObject()->activeSelf());
}

TEST_F(ButtonEffects, NoPathOrAMissingTemplateLoadsNothing) {
    auto* ctrl = GameObject::CreateUI("button")->AddComponent<ButtonEffectCtrl>();
    // The first click has no path set, and the later calls name a template that was not packed.
    // None of them may leave an empty child behind.
    ctrl->OnClick();
    ctrl->effectPath = "fx/none";
    ctrl->OnClick();
    ctrl->OnEnd();
    EXPECT_EQ(ctrl->pc.get(), nullptr);
    EXPECT_EQ(ctrl->transform()->childCount(), 0);
}

}  // namespace
