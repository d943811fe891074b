/*
 * Exercises the UI helpers and text components that scripts use, with simulated touches going
 * through a real event system. A test builds an object under the canvas with Ui, lets Lua attach
 * handlers, taps at screen coordinates and compares the notes the handlers left. Objects are
 * centred on the 400 x 300 canvas, so tap positions follow from their sizes. Text objects get an
 * idle step before the tap. Several settings are static, so TearDown puts them back for the next
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Application.h"
#include "tests/support/InjectedTouches.h"
#include "tests/support/TableFont.h"
#include "tests/ui/lua/UIScriptHost.h"
#include "ui/text/HyperlinkText.h"
#include "ui/text/TextPro.h"

namespace {

using Strings = std::vector<std::string>;

// The UI script host over a 400 x 300 overlay canvas with an event system.
class UIScript : public uitest::UIScriptHostTest {
protected:
    // The base SetUp goes first because it sets the screen size and starts the host;
    // UpdateRootRect then gives the canvas its size before children are placed.
    void SetUp() override {
        UIScriptHostTest::SetUp();
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    // The click hook, the mask mark and the record of opened URLs are static and would otherwise
    // carry over into the next test.
    void TearDown() override {
        UIScriptHostTest::TearDown();
        engine::Button::clickNameCallFun = nullptr;
        engine::Button::isOnOffMaskMark = false;
        engine::Application::ClearOpenedURLsForTests();
    }
    // Makes a child of the canvas with the given size around its centre. An 80 x 40 object covers
    // x 160 to 240 and y 130 to 170, so a tap at {200, 150} lands in its middle.
    engine::GameObject* Ui(const std::string& name, engine::Vector2 size) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, canvas->transform());
        dynamic_cast<engine::RectTransform*>(object->transform())->setSizeDelta(size);
        return object;
    }

    engine::GameObject* canvas = nullptr;
    testsupport::InjectedTouches touches{world};
};

TEST_F(UIScript, TouchesOnAButtonReachTheScriptsClickFunctionUntilItIsRemoved) {
    // The Image is there to give the raycaster a graphic to hit; the chain then returns to the
    // object to add the Button.
    Ui("btn_ok", {80, 40})->AddComponent<engine::Image>()->gameObject()->AddComponent<engine::Button>();
    // onOk is a global because removal needs the very same function value, which the second script
    // passes to BtnRemoveClick.
    ASSERT_TRUE(Run(R"lua(
        local go = GameObject.Find("btn_ok")
        Button.clickNameCallFun = function(name) Notes.Add("name " .. name) end
        onOk = function() Notes.Add("ok") end
        UIEventUtils.BtnGuideClick(go, function() Notes.Add("guide") end)
        UIEventUtils.BtnClick(go, onOk)
        UIEventUtils.BtnClick(go, function() Notes.Add("other") end)
    )lua"));
    touches.Tap({200, 150});
    ASSERT_TRUE(Run(R"lua(UIEventUtils.BtnRemoveClick(GameObject.Find("btn_ok"), onOk))lua"));
    touches.Tap({200, 150});
    // The name hook runs twice per tap, once ahead of the guide handler and once ahead of the
    // click handlers. The first tap therefore leaves five notes; after onOk is removed the second
    // leaves four, with "other" still in place.
    EXPECT_EQ(hosttest::notes(), (Strings{"name btn_ok", "guide", "name btn_ok", "ok", "other", "name btn_ok", "guide", "name btn_ok", "other"}));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(UIScript, ALinkTapReachesTheScriptsHandlerOrTheDefaultOne) {
    auto* text = Ui("chat", {300, 40})->AddComponent<HyperlinkText>();
    text->setFont(testsupport::TableFont());
    text->fontSize = 10;
    text->setText("<a href=http://b.example/x>read</a>");
    ASSERT_TRUE(Run(R"lua(UIEventUtils.SetUrlTouch(GameObject.Find("chat"), function(url) Notes.Add(url) end))lua"));
    touches.Idle();
    // The 300 x 40 text spans x 50 to 350 and y 130 to 170, so this point is 10 units in from its
    // left edge and 5 below its top, on the first letters of the link.
    touches.Tap({60, 165});
    EXPECT_EQ(hosttest::notes(), Strings{"http://b.example/x"});
    // Calling without a function drops the script's handler, and the next tap falls back to
    // opening the URL through Application.
    ASSERT_TRUE(Run(R"lua(UIEventUtils.SetUrlTouch(GameObject.Find("chat")))lua"));
    touches.Tap({60, 165});
    EXPECT_EQ(engine::Application::OpenedURLs(), Strings{"http://b.example/x"});
}

TEST_F(UIScript, AbsentSliderOrTemplateIsReportedToTheErrorHandler) {
    // Passing nil is reported and not raised to the caller, so both scripts still run to their
    // end.
    EXPECT_TRUE(Run(R"lua(UIEventUtils.SliderOnValueChanged(nil, function() end))lua"));
    EXPECT_TRUE(Run(R"lua(UGUITools.AddChild(GameObject.Find("Canvas"), nil, 0))lua"));
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("the slider is absent"), std::string::npos);
    EXPECT_NE(errors[1].find("the template is absent"), std::string::npos);
}

TEST_F(UIScript, KitAdditionsAreScriptVisible) {
    engine::Image* image = Ui("icon", {20, 20})->AddComponent<engine::Image>();
    ASSERT_TRUE(Run(R"lua(
        local img = GameObject.Find("icon"):GetComponent("Image")
        img.isUseGrayMat = true
        img.maskable2D = true
        Notes.Add(img.material.name)
        Notes.Add(tostring(Graphic.defaultGraphicGrayMaterial.name))
        Button.isOnOffMaskMark = true
        local copy = UGUITools.AddChild(GameObject.Find("Canvas"), GameObject.Find("icon"), 0, 40)
        Notes.Add(copy.name .. " " .. copy.transform:GetSiblingIndex())
    )lua"));
    // The copy keeps its template's name and sits at sibling index 0, which places it ahead of the
    // original icon under the same canvas.
    EXPECT_EQ(hosttest::notes(), (Strings{"Default Gray UI", "Default Gray UI", "icon 0"}));
    EXPECT_TRUE(image->maskable2D());
    EXPECT_TRUE(engine::Button::isOnOffMaskMark);
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(UIScript, ARichTextWithAnIconAndALinkAnswersATapOnTheLink) {
    // The icon table outlives a test, so it is cleared on entry as well as at the end; the first
    // call also covers an earlier test that stopped before its own clearing.
    TextPro::ForgetIconTableForTests();
    auto* text = Ui("chat", {300, 40})->AddComponent<TextPro>();
    text->setFont(testsupport::TableFont());
    text->fontSize = 10;
    text->m_IconInfo = std::make_shared<IconInfoAsset>();
    text->m_IconInfo->AddIconInfo({"gold", 0, 0, 64});
    ASSERT_TRUE(Run(R"lua(
        local go = GameObject.Find("chat")
        local rich = go:GetComponent("TextPro")
        rich.text = "[img=gold] <a href=https://q>go</a>"
        Notes.Add(rich.iconText)
        UIEventUtils.SetUrlTouch(go, function(url) Notes.Add("tapped " .. url) end)
    )lua"));
    touches.Idle();
    EXPECT_NE(text->mesh().vertices().at(0).uv1, (engine::Vector4{}));  // the icon's quad
    touches.Tap({55, 165});   // on the icon, left of the link
    touches.Tap({200, 165});  // on the link's glyphs
    // In iconText the icon tag has become one character while the link markup stays as written.
    // The tap at x = 55, just 5 units inside the left edge, left no note, so the icon does not
    // count as part of the link.
    EXPECT_EQ(hosttest::notes(), (Strings{"\u5B74 <a href=https://q>go</a>", "tapped https://q"}));
    EXPECT_EQ(Errors(), Strings{});
    TextPro::ForgetIconTableForTests();
}

TEST_F(UIScript, QuadTapsAndTextEffectsAreScriptVisible) {
    auto* text = Ui("quads", {300, 60})->AddComponent<engine::Text>();
    text->setFont(testsupport::TableFont());
    text->fontSize = 10;
    text->setText("ab <quad size=40 width=2 height=1 name=coin>");
    ASSERT_TRUE(Run(R"lua(
        local go = GameObject.Find("quads")
        local quads = go:AddComponent("TextQuad")
        quads.OnClick = function(name) Notes.Add("click " .. name) end
        quads.OnPress = function(pressed, name) Notes.Add(tostring(pressed) .. " " .. name) end
        local gradient = go:AddComponent("GradientText")
        gradient.m_GradientType = GradientText.GradientType.LeftToRight
        gradient.m_Whole = GradientText.Whole.Whole
        gradient.topColor = {r = 1, g = 0, b = 0}
        go:AddComponent("ModifyUV1").uv1Y = 2
        Notes.Add(tostring(FontInit.Instance))
    )lua"));
    touches.Idle();
    // The nodes are read in a second script, after the idle step, once the text has been laid out
    // with the quad in it.
    ASSERT_TRUE(Run(R"lua(
        local node = GameObject.Find("quads"):GetComponent("TextQuad").QuadNodes[1]
        Notes.Add(string.format("%s %d %d %s", node.name, node.pixel_width, node.vertexIndex, node:GetVal("size")))
    )lua"));
    // The text is 300 wide, so its left edge is at x = 50 and the quad starts at 75. Being 80 wide
    // it reaches 155, and x = 100 falls inside.
    touches.Tap({100, 160});  // on the quad: "ab " is 25 wide from the left edge
    // The quad's pixel width is size 40 times width 2, which is 80. Its vertexIndex is 12 because
    // the three characters of "ab " take four vertices each. The press and release notes come
    // before the click.
    EXPECT_EQ(hosttest::notes(), (Strings{"nil", "coin 80 12 40", "true coin", "false coin", "click coin"}));
    const auto& verts = text->mesh().vertices();
    ASSERT_FALSE(verts.empty());
    // Vertex 0 is at the left end of a left-to-right gradient over the whole text, so it takes
    // topColor unmixed. Alpha is 255 although the script's table had no a.
    EXPECT_EQ(verts[0].color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(verts[0].uv1, (engine::Vector4{0, 2, 0, 0}));
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace
