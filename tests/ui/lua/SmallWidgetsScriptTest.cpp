/*
 * Drives UI components from Lua and checks from C++ what the scripts did to them. Each test passes
 * script text to Run, then looks up the same object by path with GameObject::Find and reads the
 * component directly. Errors raised by property setters and methods are collected by the host and
 * read through Errors(), so a script can misbehave while the test goes on. The enumeration checks
 * are table driven: one parameterised body writes an accepted value, then a refused one, and reads
 * the member back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "resources/lua/ResourcesExports.h"
#include "tests/support/ScriptHostFixture.h"
#include "ui/lua/UIExports.h"
#include "ui/widgets/DrawTriangle.h"

namespace {

using Strings = std::vector<std::string>;

// A started Lua host with the UI exports and a canvas holding "panel/tri".
class SmallWidgetsScript : public hosttest::ScriptHostTest {
protected:
    // The exports are registered before the base SetUp starts the host, and TearDown undoes the
    // steps in the opposite order: host first, then the UI exports, then the resource exports.
    void SetUp() override {
        ResourcesExports::Register();
        UIExports::Register();
        ScriptHostTest::SetUp();
        engine::GameObject* canvas = engine::GameObject::CreateUI("panel");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::CreateUI("tri", canvas->transform());
    }
    void TearDown() override {
        ScriptHostTest::TearDown();
        UIExports::Unregister();
        ResourcesExports::Unregister();
    }
};

TEST_F(SmallWidgetsScript, AScriptBuildsATriangleMesh) {
    ASSERT_TRUE(Run(R"lua(
        local tri = GameObject.Find("panel/tri"):AddComponent("DrawTriangle")
        tri:SetInfos({{x = 0, y = 0, z = 0}, {x = 0, y = 10, z = 0}, {x = 10, y = 10, z = 0}},
                     {{x = 0, y = 0}, {x = 0, y = 1}, {x = 1, y = 1}},
                     {{x = 0.5, y = 1, z = 2.5}})
    )lua"));
    auto* tri = engine::GameObject::Find("panel/tri")->GetComponent<DrawTriangle>();
    // Three points give one triangle, indexed in the order the script listed them. The third
    // texture coordinate is {1, 1}, so vertex 2 must carry uv0.x = 1.
    EXPECT_EQ(tri->mesh().indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(tri->mesh().vertices()[2].uv0.x, 1);
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(SmallWidgetsScript, BadListsAndTypesFromAScriptAreReportedAndChangeNothing) {
    // One point with no texture coordinates is a mismatched list. Run still returns true here,
    // because the refusal goes to the error list instead of failing the script.
    ASSERT_TRUE(Run(R"lua(
        local go = GameObject.Find("panel/tri")
        local tri = go:AddComponent("DrawTriangle")
        tri:SetInfos({{x = 0, y = 0, z = 0}}, {}, {})
    )lua"));
    ASSERT_TRUE(Run(R"lua(
        local img = GameObject.Find("panel"):AddComponent("Image")
        img.type = Image.Type.MirroredSimple
        img.mirrorType = Image.MirrorType.Quarter
        img.mirrorType = 9
    )lua"));
    const auto* image = engine::GameObject::Find("panel")->GetComponent<engine::Image>();
    EXPECT_EQ(image->type(), engine::Image::Type::MirroredSimple);
    EXPECT_EQ(image->mirrorType(), engine::Image::MirrorType::Quarter);
    // The two errors arrive in the order of the two scripts: the refused mesh first, then the
    // refused mirrorType of 9, which left Quarter in place.
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("texture coordinates"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("mirrorType out of range"), std::string::npos) << errors[1];
    // An empty pos shows that the refused lists were not partly stored before the check failed.
    EXPECT_TRUE(engine::GameObject::Find("panel/tri")->GetComponent<DrawTriangle>()->pos.empty());
}

TEST_F(SmallWidgetsScript, AScriptFadesACanvasGroupAtOnce) {
    // No frame is run between Begin and the notes, so the tween has to apply 0.3 and disable
    // itself within the call. SetUp adds no CanvasGroup to the panel, yet one is found there
    // afterwards.
    ASSERT_TRUE(Run(R"lua(
        local tween = UITweenAlpha.Begin(GameObject.Find("panel"), 0, 0.3, 0)
        Notes.Add(tostring(tween.enabled) .. " " .. string.format("%.2f", tween.value))
    )lua"));
    EXPECT_EQ(hosttest::notes(), (Strings{"false 0.30"}));
    EXPECT_FLOAT_EQ(engine::GameObject::Find("panel")->GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
    EXPECT_EQ(Errors(), Strings{});
}

// One row of the table: good lies inside the member's enumeration, bad lies outside it, and
// message is the text the reported error must contain.
struct EnumCase {
    const char* name;
    const char* component;
    const char* member;
    int good;
    int bad;
    const char* message;
};

// Lets the test framework print a case by its name when it reports a parameter.
std::ostream& operator<<(std::ostream& os, const EnumCase& c) { return os << c.name; }

class EnumMembers : public SmallWidgetsScript, public ::testing::WithParamInterface<EnumCase> {};

// A value past either end of the enumeration is reported and the member keeps its value.
TEST_P(EnumMembers, RefuseValuesOutsideTheirRange) {
    const EnumCase& c = GetParam();
    const std::string component = c.component, member = c.member;
    // target is a Lua global on purpose, so the later Run calls can reach the component made here.
    ASSERT_TRUE(Run("target = GameObject.Find('panel/tri'):AddComponent('" + component + "')\n" +
                    "target." + member + " = " + std::to_string(c.good)));
    Run("target." + member + " = " + std::to_string(c.bad));
    ASSERT_TRUE(Run("after = target." + member));
    // The good values are all non-zero, so a setter that fell back to zero on a bad value would be
    // caught as well as one that stored it.
    EXPECT_EQ(Global<int>("after"), c.good);
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EnumMembers,
    ::testing::Values(EnumCase{"ImageTypePastTheLast", "Image", "type", 5, 8, "Image.type out of range: 8"},
                      EnumCase{"ImageTypeBelowZero", "Image", "type", 5, -1, "Image.type out of range: -1"},
                      EnumCase{"FlipTypePastTheLast", "ImageFlip", "flipType", 3, 4, "ImageFlip.flipType out of range: 4"},
                      EnumCase{"SpriteTypePastTheLast", "SpriteWidget", "type", 1, 99, "SpriteWidget.type out of range: 99"}),
    [](const ::testing::TestParamInfo<EnumCase>& info) { return std::string(info.param.name); });

}  // namespace
