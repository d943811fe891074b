#include <gtest/gtest.h>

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
    EXPECT_EQ(tri->mesh().indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(tri->mesh().vertices()[2].uv0.x, 1);
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(SmallWidgetsScript, BadListsAndTypesFromAScriptAreReportedAndChangeNothing) {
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
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("texture coordinates"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("mirrorType out of range"), std::string::npos) << errors[1];
    EXPECT_TRUE(engine::GameObject::Find("panel/tri")->GetComponent<DrawTriangle>()->pos.empty());
}

TEST_F(SmallWidgetsScript, AScriptFadesACanvasGroupAtOnce) {
    ASSERT_TRUE(Run(R"lua(
        local tween = UITweenAlpha.Begin(GameObject.Find("panel"), 0, 0.3, 0)
        Notes.Add(tostring(tween.enabled) .. " " .. string.format("%.2f", tween.value))
    )lua"));
    EXPECT_EQ(hosttest::notes(), (Strings{"false 0.30"}));
    EXPECT_FLOAT_EQ(engine::GameObject::Find("panel")->GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace
