/*
 * Runs a script that sets HTML text on a component, reads back its measured layout, and sends link
 * clicks to a script callback. The script leaves its findings as notes, which are compared in
 * order once it has finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/html/HtmlEngine.h"
#include "engine/scene/GameObject.h"
#include "tests/ui/lua/UIScriptHost.h"
#include "ui/html/NGUIDemo.h"
#include "ui/html/NGUIDevice.h"
#include "ui/html/NGUIHTML.h"

namespace {

using Strings = std::vector<std::string>;

class HtmlScript : public uitest::UIScriptHostTest {
protected:
    // The device and the HTML engine are shared between tests, so both are reset here, before the
    // base fixture goes.
    void TearDown() override {
        NGUIDevice::Instance()->Release();
        engine::HtmlEngine::ResetForTests();
        UIScriptHostTest::TearDown();
    }
};

// Without the true-type font every character is half the size (8) wide.
TEST_F(HtmlScript, ALinkInTextSetByAScriptReachesTheScriptsCallback) {
    engine::GameObject* host = engine::GameObject::Create("html");
    host->AddComponent<NGUIHTML>();
    host->AddComponent<NGUIDemo>();
    ASSERT_TRUE(Run(R"lua(
        local go = GameObject.Find("html")
        local demo = go:GetComponent("NGUIDemo")
        demo.onLinkClick = function(link) Notes.Add("clicked " .. link) end
        local html = demo:getNguiHtml()
        html.maxLineWidth = 64
        html.autoScroll = NGUIHTML.AutoScroll.AUTO_TOP
        html.html = '<a href="shop:7">Go</a> to the shop'
        Notes.Add(html.html)
        Notes.Add(html:getLineNum() .. " " .. html:getMaxWidth() .. " " .. html:getCompilerHeight())
        local link = go.transform:GetChild(0)
        Notes.Add(link.name .. " " .. link:GetComponent("NGUILinkText").linkText)
        demo:onLinkClicked(link)
        demo:onLinkClicked(go.transform:GetChild(1))
        Notes.Add(ArabicFixer.FixHtmlStr("<b>ab</b>", false, true, false))
    )lua")) << ::testing::PrintToString(Errors());
    // A width of 64 fits eight characters, so the text breaks before "the shop", which fills its
    // line exactly; two lines of 16 make 32. The second child carries no link, so clicking it adds
    // no note.
    EXPECT_EQ(hosttest::notes(), (Strings{R"(<a href="shop:7">Go</a> to the shop)", "2 64 32", "label shop:7",
                                          "clicked shop:7", "<b>ab</b>"}));
}

}  // namespace
