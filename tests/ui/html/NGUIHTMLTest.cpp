/*
 * Exercises the HTML text component from source string to drawn children: when it draws, how wide
 * it lays out, and what it lets go of. setHtml draws at once if the text is new and not empty, a
 * change to _html waits for a frame, and Execute draws again whatever the text was. Drawing
 * replaces the earlier children, so tests read the host's children in order or by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Screen.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "tests/ui/html/HtmlFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The true font draws 8 pixels a character at size 16 and lines 20 high.
class NGUIHTMLTest : public htmlfixture::HtmlTest {
protected:
    // Names come in drawing order: the id where one is given, otherwise "label", "image" or
    // "fill".
    Strings ChildNames() {
        Strings names;
        for (int i = 0; i < root()->childCount(); ++i) names.push_back(root()->GetChild(i)->gameObject()->name());
        return names;
    }
};

TEST_F(NGUIHTMLTest, ANewTextReplacesTheDrawnChildrenAndTheSameOrAnEmptyOneChangesNothing) {
    html->maxLineWidth = 400;
    // Four children result: the titled text, the space between it and the image, the image, and
    // the rule as a fill.
    html->setHtml(R"(<font id="title">Hi</font> <img src="CommonUI/coin"><hr>)");
    EXPECT_EQ(ChildNames(), (Strings{"title", "label", "image", "fill"}));
    engine::GameObject* first = root()->GetChild(0)->gameObject();
    html->setHtml(R"(<font id="title">Hi</font> <img src="CommonUI/coin"><hr>)");
    html->setHtml("");
    // The same pointer shows that neither call drew again; a redraw would have replaced this
    // child.
    EXPECT_EQ(root()->GetChild(0)->gameObject(), first);
    html->setHtml("Bye");
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(ChildNames(), Strings{"label"});
    EXPECT_EQ(root()->GetChild(0)->gameObject()->GetComponent<engine::Label>()->text(), "Bye");
}

TEST_F(NGUIHTMLTest, ATextMarkedChangedIsDrawnByTheNextFrame) {
    html->_html = "one";
    Frames(1);
    EXPECT_EQ(ChildNames(), Strings{"label"});
    html->_html = "one two";
    // The first text needs no mark, but once a text has been drawn, assigning _html has to be
    // followed by MarkChanged.
    html->MarkChanged();
    EXPECT_EQ(ChildNames(), Strings{"label"});
    Frames(1);
    EXPECT_EQ(ChildNames(), (Strings{"label", "label"}));
    EXPECT_FALSE(html->changed());
}

TEST_F(NGUIHTMLTest, TheLayoutWidthIsTheScreenWidthUnlessSetAndTheMetricsFollowTheLimit) {
    engine::Screen::width = 80;
    html->maxLineNums = 2;
    html->setHtml("aaaa bbbb cccc dddd eeee");
    EXPECT_EQ(html->getLineNum(), 3);
    EXPECT_EQ(html->getMaxWidth(), 80);
    // A word and its space take 40, so two fit in 80 and five words need three lines, 60 high. The
    // limit of 2 cuts what is drawn to four words and 40, not what is measured.
    EXPECT_EQ(html->getCompilerHeight(), 60);
    EXPECT_EQ(html->getDrewHeight(), 40);
    EXPECT_EQ(root()->childCount(), 4);
    html->maxLineWidth = 1000;
    // Setting the same text again would do nothing, so Execute applies the new width: 24
    // characters at 8 make 192 on one line.
    html->Execute();
    EXPECT_EQ(html->getLineNum(), 1);
    EXPECT_EQ(html->getMaxWidth(), 192);
    // The screen width is static and would otherwise stay at 80 for later tests.
    engine::Screen::width = 1280;
}

TEST_F(NGUIHTMLTest, AnAutomaticScrollResetsTheScrollViewAboveAtTheEndOfTheFrame) {
    engine::GameObject* view = engine::GameObject::Create("view");
    view->AddComponent<engine::Panel>();
    auto* scroll = view->AddComponent<engine::ScrollView>();
    host->transform()->SetParent(view->transform());
    Frames(1);
    const int updates = scroll->scrollbarUpdates();
    html->setHtml("manual");
    Frames(1);
    EXPECT_EQ(scroll->scrollbarUpdates(), updates);
    for (const auto mode : {NGUIHTML::AutoScroll::AUTO_TOP, NGUIHTML::AutoScroll::AUTO_BOTTOM}) {
        html->autoScroll = mode;
        const int before = scroll->scrollbarUpdates();
        // The text differs in each round because a repeated one is ignored. The scroll waits for
        // the frame, when the new children are there to be measured.
        html->setHtml(mode == NGUIHTML::AutoScroll::AUTO_TOP ? "top" : "bottom");
        EXPECT_EQ(scroll->scrollbarUpdates(), before);
        Frames(1);
        EXPECT_GT(scroll->scrollbarUpdates(), before);
    }
}

TEST_F(NGUIHTMLTest, ImagesMirrorOnlyInArabicModeWithTheHostsFlag) {
    struct Case {
        bool arabic, flag, mirrored;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        VQRCore::IsArabic = c.arabic;
        html->isArabicFlip = c.flag;
        html->_html = R"(<img src="CommonUI/coin">)";
        // The source is the same in each case, so it is drawn through Execute; the previous image
        // is replaced and Child finds the new one.
        html->Execute();
        EXPECT_EQ(Child("image")->GetComponent<engine::SpriteWidget>()->isflipVert, c.mirrored)
            << c.arabic << " " << c.flag;
    }
}

TEST_F(NGUIHTMLTest, DestroyingTheHostReleasesTheCompiledTextAndItsImages) {
    html->setHtml(R"(<img src="CommonUI/coin">)");
    const auto image = device().LoadImage("CommonUI/coin", -1);
    // The three holders are this variable, the device's cache and the compiled text; destroying
    // the host removes the last of these.
    EXPECT_EQ(image.use_count(), 3);
    engine::Object::Destroy(host);
    EXPECT_EQ(image.use_count(), 2);
    EXPECT_EQ(html->getLineNum(), 0);
}

}  // namespace
