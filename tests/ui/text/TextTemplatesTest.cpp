/*
 * Packs a prefab with ten text components and an icon list into a bundle, loads the prefab through
 * ResCache and checks that each field written as JSON arrives on its component. The fixture
 * registers the component types and installs the bundle before each test, so the tests start
 * directly with the load. The same field check runs on the loaded object and on an instantiated
 * copy of it, which shows that copying loses nothing. A second bundle with a mistyped field shows
 * that such a load gives no object and logs the field's name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/templates/Instantiate.h"
#include "resources/binders/ResCache.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"
#include "ui/text/BoldText.h"
#include "ui/text/GradientText.h"
#include "ui/text/ModifyUV1.h"
#include "ui/text/Outline8.h"
#include "ui/text/ShadowOutline8.h"
#include "ui/text/TextComponents.h"
#include "ui/text/TextImage.h"
#include "ui/text/TextPro.h"
#include "ui/text/TextQuad.h"
#include "ui/text/TextSpacing.h"
#include "ui/text/UIShadow.h"

namespace {

using nlohmann::json;

// A component without settings still passes json::object(), because a default json value would put
// null under "fields" instead of an empty object.
json component(const char* type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// One template carrying every text component with its fields, and the icon list it refers to.
class TextTemplates : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // Registration comes ahead of the loads in the tests, since the prefab names its
        // components only by these strings.
        RegisterTextComponents();
        // The innermost double braces make m_IconInfo an array holding one object, which is why
        // the check reads the icon at index 0.
        const json icons = {{"class", "IconInfoAsset"},
                            {"fields", {{"m_IconInfo", {{{"name", "gold"}, {"x", 1}, {"y", 2}, {"size", 64}}}}}}};
        const json parts = {
            component("TextPro", {{"text", "a[img=gold]"}, {"fontSize", 12}, {"m_IconInfo", {{"asset", "icons"}, {"kind", "DataAsset"}}}}),
            component("TextSpacing", {{"_textSpacing", 3}}),
            component("UIShadow", {{"ShadowColor", {1, 0, 0}}, {"ShadowWidth", 2}, {"m_EffectDistance", {2, -2}}}),
            component("ShadowOutline8", {{"effectDistance", {4, 5}}, {"m_EffectDistance2", {700, 1}}}),
            component("Outline8", {{"effectColor", {0, 0, 1, 1}}, {"useGraphicAlpha", false}}),
            component("BoldText", {{"enabled", false}}),
            component("GradientText", {{"topColor", {1, 1, 0}}, {"m_Whole", 1}, {"m_GradientType", 4}, {"m_Everyword", 12}}),
            component("ModifyUV1", {{"uv1", {1, 2, 3, 4}}}),
            component("TextQuad", {{"FixedLineSpacing", true}}),
            component("TextImage", json::object())};
        packfixture::SourceFolder source = Source();
        source.File("src/rich.prefab", json{{"name", "rich"}, {"rect", true}, {"components", parts}}.dump());
        source.File("src/icons.json", icons.dump());
        // The name "icons" given here is what TextPro's m_IconInfo refers to, so the two strings
        // must stay equal. The prefab is listed ahead of the icon list it needs.
        source.Bundle({{"url", "ui/rich.bytes"},
                       {"assets",
                        {{{"file", "src/rich.prefab"}, {"type", "GameObject"}},
                         {{"file", "src/icons.json"}, {"type", "DataAsset"}, {"name", "icons"}}}}});
        Install(source);
    }
};

// The function returns void because ASSERT_NE needs that. A failed ASSERT_NE leaves only this
// function, and the calling test goes on.
void expectFields(engine::GameObject& object) {
    auto* pro = object.GetComponent<TextPro>();
    ASSERT_NE(pro, nullptr);
    // The whole tag [img=gold] is replaced by one character, so the nine-character prefix form
    // "a[img=gold]" shrinks to two characters.
    EXPECT_EQ(pro->iconText(), "a\u5B74");
    EXPECT_EQ(pro->fontSize, 12);
    ASSERT_NE(pro->m_IconInfo, nullptr);
    EXPECT_EQ(pro->m_IconInfo->GetIconInfoByIndex(0)->size, 64);
    EXPECT_FLOAT_EQ(object.GetComponent<TextSpacing>()->_textSpacing, 3);
    auto* shadow = object.GetComponent<UIShadow>();
    // The template gives three numbers, 1, 0, 0, and the missing alpha is filled in as 1. The same
    // holds for topColor below.
    EXPECT_EQ(shadow->ShadowColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(shadow->ShadowWidth, 2);
    EXPECT_EQ(shadow->m_EffectDistance, (engine::Vector2{2, -2}));
    auto* outline8 = object.GetComponent<ShadowOutline8>();
    EXPECT_EQ(outline8->effectDistance(), (engine::Vector2{4, 5}));
    // The 700 in the template arrives as 600 while the 1 passes unchanged, so loading does not
    // bypass the limit on this distance.
    EXPECT_EQ(outline8->effectDistance2(), (engine::Vector2{600, 1}));
    auto* outline = object.GetComponent<Outline8>();
    EXPECT_EQ(outline->effectColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_FALSE(outline->useGraphicAlpha());
    EXPECT_FALSE(object.GetComponent<BoldText>()->enabled());
    auto* gradient = object.GetComponent<GradientText>();
    EXPECT_EQ(gradient->topColor, (engine::Color{1, 1, 0, 1}));
    // Enums are written as plain numbers: 1 reads back as Whole::Whole, and 4 in the next check as
    // LeftSlope.
    EXPECT_EQ(gradient->m_Whole, GradientText::Whole::Whole);
    EXPECT_EQ(gradient->m_GradientType, GradientText::GradientType::LeftSlope);
    EXPECT_EQ(gradient->m_Everyword, 12);
    EXPECT_EQ(object.GetComponent<ModifyUV1>()->uv1, (engine::Vector4{1, 2, 3, 4}));
    EXPECT_TRUE(object.GetComponent<TextQuad>()->FixedLineSpacing);
    EXPECT_NE(object.GetComponent<TextImage>(), nullptr);
}

TEST_F(TextTemplates, CarryEveryTextComponentWithItsFieldsAndCopiesKeepThem) {
    // The path leaves out the ".bytes" ending that the bundle's url carries.
    engine::GameObject* loaded = ResCache::AddGameObject(engine::GameObject::CreateUI("screen"), "ui/rich");
    ASSERT_NE(loaded, nullptr);
    {
        // The trace gets a block of its own so that the label "loaded" is gone before the copy is
        // checked.
        SCOPED_TRACE("loaded");
        expectFields(*loaded);
    }
    engine::GameObject* copy = engine::Instantiate(*loaded);
    ASSERT_NE(copy, nullptr);
    SCOPED_TRACE("copied");
    expectFields(*copy);
}

TEST_F(TextTemplates, AFieldOfTheWrongShapeIsRefusedByName) {
    packfixture::SourceFolder source = Source();
    source.File("src/bad.prefab", json{{"name", "bad"}, {"components", {component("GradientText", {{"m_Everyword", "six"}})}}}.dump());
    source.Bundle({{"url", "ui/bad.bytes"}, {"assets", {{{"file", "src/bad.prefab"}, {"type", "GameObject"}}}}});
    Install(source);
    // The capture has to exist before the load, because the refusal is logged during that call.
    testsupport::EngineLogCapture log;
    EXPECT_EQ(ResCache::AddGameObject(engine::GameObject::CreateUI("screen"), "ui/bad"), nullptr);
    bool named = false;
    // One message containing the field's name is enough, so the rest of the wording may change
    // freely.
    for (const auto& message : log.messages()) named = named || message.condition.find("m_Everyword") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
