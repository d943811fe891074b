/*
 * Checks that the "ui/htmltext" template keeps its serialized fields when it is loaded and again
 * when the loaded object is instantiated. The same helper inspects both objects before a frame
 * runs, and then one frame draws the text of the loaded one.
 */
#include <gtest/gtest.h>

#include "engine/templates/Instantiate.h"
#include "engine/widgets/Label.h"
#include "resources/binders/ResCache.h"
#include "tests/ui/html/HtmlFixture.h"

namespace {

using HtmlTemplates = htmlfixture::HtmlTest;

// A failed ASSERT here leaves this helper but not the calling test, which goes on to its next
// statement.
void expectFields(engine::GameObject& object) {
    const auto* text = object.GetComponent<NGUIHTML>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->_html, "<b>Hello</b> there");
    EXPECT_EQ(text->maxLineWidth, 48);
    EXPECT_EQ(text->maxLineNums, 3);
    // The template stores the mode as the number 2, which must arrive as AUTO_BOTTOM.
    EXPECT_EQ(text->autoScroll, NGUIHTML::AutoScroll::AUTO_BOTTOM);
    EXPECT_TRUE(text->isMergeSameTextChunks);
    EXPECT_EQ(text->LINE_GAP, 4);
    EXPECT_EQ(text->newLineGap, 6);
    EXPECT_TRUE(text->isArabicFlip);
    ASSERT_NE(object.GetComponent<NGUIDemo>(), nullptr);
    EXPECT_TRUE(object.GetComponent<NGUIDemo>()->updateTime);
}

TEST_F(HtmlTemplates, CarryTheHtmlTextAndTheDemoWhoseTextIsDrawnByTheFirstFrame) {
    engine::GameObject* loaded = ResCache::AddGameObject(engine::GameObject::Create("screen"), "ui/htmltext");
    ASSERT_NE(loaded, nullptr);
    expectFields(*loaded);
    engine::GameObject* copy = engine::Instantiate(*loaded);
    expectFields(*copy);
    EXPECT_EQ(loaded->GetComponent<NGUIDemo>()->getNguiHtml(), loaded->GetComponent<NGUIHTML>());
    // Loading alone draws nothing; the children appear with the first frame.
    EXPECT_EQ(loaded->transform()->childCount(), 0);
    Frames(1);
    // "Hello" and the space (48 wide at 16) fill the first line; the line gap comes before "there".
    ASSERT_EQ(loaded->transform()->childCount(), 3);
    EXPECT_EQ(loaded->transform()->GetChild(2)->gameObject()->GetComponent<engine::Label>()->text(), "there");
    EXPECT_EQ(loaded->GetComponent<NGUIHTML>()->getLineNum(), 2);
    // Two lines of 20 and the LINE_GAP of 4 make 44. The newLineGap of 6 plays no part, as this
    // break comes from wrapping.
    EXPECT_EQ(loaded->GetComponent<NGUIHTML>()->getCompilerHeight(), 44);
}

}  // namespace
