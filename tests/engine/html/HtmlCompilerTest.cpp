/*
 * Checks how HTML is compiled into positioned chunks and drawn through a device. A recording
 * device turns each draw call into a string with font, text, position, size, colour, effect, id
 * and link, and the tests compare those strings. Compile does the layout and Draw replays it, so
 * line counts and heights can be read from the compiler afterwards. The device is registered
 * globally with HtmlEngine, so it has to be set before compiling and cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/html/HtmlCompiler.h"
#include "engine/html/HtmlEngine.h"
#include "tests/engine/html/RecordingHtmlDevice.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using engine::HtmlCompiler;
using engine::HtmlEngine;
using engine::HtmlRect;
using Strings = std::vector<std::string>;

// The default font is "default" at 16: 8 pixels a character, lines 16 high.
class HtmlCompilerTest : public ::testing::Test {
protected:
    void SetUp() override { HtmlEngine::SetDevice(device); }
    void TearDown() override { HtmlEngine::ResetForTests(); }

    // The record is cleared between compiling and drawing, so the result holds this one draw pass.
    // The compiler is a fixture member, which lets a test query its measurements after the call.
    Strings Draw(const std::string& html, HtmlCompiler::Options options) {
        EXPECT_TRUE(compiler.Compile(html, options));
        device->draws.clear();
        compiler.Draw(nullptr);
        return device->draws;
    }
    static HtmlCompiler::Options Width(int width) {
        HtmlCompiler::Options options;
        options.maxLineWidth = width;
        return options;
    }

    std::shared_ptr<htmltest::RecordingHtmlDevice> device = std::make_shared<htmltest::RecordingHtmlDevice>();
    HtmlCompiler compiler;
};

// A width of 64 holds 8 characters. A blank stays with the word before it, so 'aaa ' and 'bbb '
// fill the first line exactly. The last word needs 80, more than a full line, so it starts on a
// new line and is cut into 8 and 2 characters.
TEST_F(HtmlCompilerTest, WordsWrapAtTheWidthAndAWordWiderThanALineIsCut) {
    EXPECT_EQ(Draw("aaa bbb cccc abcdefghij", Width(64)),
              (Strings{"text default16 'aaa ' 0,0 32x16 #ffffff fx0/1 id= link=",
                       "text default16 'bbb ' 32,0 32x16 #ffffff fx0/1 id= link=",
                       "text default16 'cccc ' 0,16 40x16 #ffffff fx0/1 id= link=",
                       "text default16 'abcdefgh' 0,32 64x16 #ffffff fx0/1 id= link=",
                       "text default16 'ij' 0,48 16x16 #ffffff fx0/1 id= link="}));
    EXPECT_EQ(compiler.LineNum(), 4);
    EXPECT_EQ(compiler.MaxWidth(), 64);
    EXPECT_EQ(compiler.CompiledHeight(), 64);
    EXPECT_EQ(compiler.DrewHeight(), 64);
}

TEST_F(HtmlCompilerTest, ChunksSitOnTheirLineBottomAndGapsSeparateLines) {
    EXPECT_EQ(Draw(R"(<font size="32">Big</font> <img src="10x40"> s)", Width(1000)),
              (Strings{"text default32 'Big' 0,8 48x32 #ffffff fx0/1 id= link=",
                       "text default16 ' ' 48,24 8x16 #ffffff fx0/1 id= link=", "image 10x40 56,0 10x40 id= link=",
                       "text default16 ' ' 66,24 8x16 #ffffff fx0/1 id= link=",
                       "text default16 's' 74,24 8x16 #ffffff fx0/1 id= link="}));
    HtmlCompiler::Options options = Width(16);
    options.lineGap = 2;
    options.newLineGap = 5;
    // An explicit break adds both gaps and a wrap adds lineGap alone. The empty line starts at 16
    // + 7 = 23, 'b ' at 23 + 16 + 7 = 46 and the wrapped 'c' at 46 + 16 + 2 = 64, for a total
    // height of 80.
    EXPECT_EQ(Draw("a<br><br>b c", options),
              (Strings{"text default16 'a' 0,0 8x16 #ffffff fx0/1 id= link=",
                       "text default16 'b ' 0,46 16x16 #ffffff fx0/1 id= link=",
                       "text default16 'c' 0,64 8x16 #ffffff fx0/1 id= link="}));
    EXPECT_EQ(compiler.LineNum(), 4);
    EXPECT_EQ(compiler.CompiledHeight(), 80);
}

TEST_F(HtmlCompilerTest, MergingJoinsWordsOfOneStyleOnALineOnly) {
    const std::string html = R"(<b>one two</b> three <a href="x">four five</a>)";
    EXPECT_EQ(Draw(html, Width(1000)).size(), 6u);
    HtmlCompiler::Options options = Width(1000);
    options.mergeSameTextChunks = true;
    EXPECT_EQ(Draw(html, options), (Strings{"text default16b 'one two' 0,0 56x16 #ffffff fx0/1 id= link=",
                                            "text default16 ' three ' 56,0 56x16 #ffffff fx0/1 id= link=",
                                            "text default16 'four five' 112,0 72x16 #ffffff fx0/1 id= link=x"}));
    // 'ccc' would bring the line to 88, past 80, so it wraps, and merging stops at the line end
    // although the style is the same.
    options.maxLineWidth = 80;
    EXPECT_EQ(Draw("aaa bbb ccc", options), (Strings{"text default16 'aaa bbb ' 0,0 64x16 #ffffff fx0/1 id= link=",
                                                     "text default16 'ccc' 0,16 24x16 #ffffff fx0/1 id= link="}));
}

TEST_F(HtmlCompilerTest, MarkupSetsFontsEffectsIdsImagesAndRules) {
    const std::string html =
        R"(<font face="code" size="20" color="#FF000080" effect="outline" effectcolor="#00FF00" effectamount="2" id="t">x</font>)"
        R"(<p><font color="red"><i>&lt;b&gt;</i> <b><i>a  
           b</i></b></font></p><hr size="3" color="#112233"><img src="4x6"><img src="6x2" fps="12">)";
    // The alpha of the first colour is dropped, and the name "red" leaves the default white.
    // Escaped brackets become text, and the blanks and line break after 'a' collapse into one
    // blank. The rule is 3 high at y = 36, so the images' line starts at 39, and the 2-high image
    // sits at 39 + 6 - 2 = 43.
    EXPECT_EQ(Draw(html, Width(200)), (Strings{"text code20 'x' 0,0 10x20 #ff0000 fx2/2 id=t link=",
                                               "text default16i '<b>' 0,20 24x16 #ffffff fx0/1 id= link=",
                                               "text default16 ' ' 24,20 8x16 #ffffff fx0/1 id= link=",
                                               "text default16bi 'a ' 32,20 16x16 #ffffff fx0/1 id= link=",
                                               "text default16bi 'b' 48,20 8x16 #ffffff fx0/1 id= link=",
                                               "fill 0,36 200x3", "image 4x6 0,39 4x6 id= link=",
                                               "image 6x2 4,43 6x2 id= link="}));
    // The frame rate reaches the device with the source, as -1 when the attribute is absent.
    EXPECT_EQ(device->imageSources, (Strings{"4x6@-1", "6x2@12"}));
}

// Sizes come from outside: one that could overflow the layout's sums keeps the inherited size.
TEST_F(HtmlCompilerTest, SizesOutOfRangeKeepTheInheritedOne) {
    // 1024 is accepted and 1025 is not; refused sizes, 0 among them, fall back to the enclosing
    // 24. An effect amount of 5000 and the huge rule height both become 1, while the shadow effect
    // itself still applies. The 24-high text sits at 1024 - 24 = 1000.
    EXPECT_EQ(Draw(R"(<font size="24"><font size="99999999999">a</font><font size="1025" effect="shadow" )"
                   R"(effectamount="5000">b</font><font size="0">c</font><font size="1024">d</font></font><hr size="2147483647">)",
                   Width(2000)),
              (Strings{"text default24 'a' 0,1000 12x24 #ffffff fx0/1 id= link=",
                       "text default24 'b' 12,1000 12x24 #ffffff fx1/1 id= link=",
                       "text default24 'c' 24,1000 12x24 #ffffff fx0/1 id= link=",
                       "text default1024 'd' 36,0 512x1024 #ffffff fx0/1 id= link=", "fill 0,1024 2000x1"}));
}

TEST_F(HtmlCompilerTest, LinesPastTheLimitCountButAreNotDrawnNorLinked) {
    HtmlCompiler::Options options = Width(24);
    options.maxLineNums = 2;
    // Three characters fit on a line, giving four lines of 16: 64 compiled, 32 drawn. The second
    // "one" link and the "two" link fall on hidden lines, so they contribute no rectangle.
    EXPECT_EQ(Draw(R"(<a href="one">aa</a> bb <a href="two">cc</a> <a href="one">dd</a>)", options),
              (Strings{"text default16 'aa' 0,0 16x16 #ffffff fx0/1 id= link=one",
                       "text default16 ' ' 16,0 8x16 #ffffff fx0/1 id= link=",
                       "text default16 'bb ' 0,16 24x16 #ffffff fx0/1 id= link="}));
    EXPECT_EQ(compiler.LineNum(), 4);
    EXPECT_EQ(compiler.DrewHeight(), 32);
    EXPECT_EQ(compiler.CompiledHeight(), 64);
    const auto links = compiler.Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].href, "one");
    EXPECT_EQ(links[0].rects, (std::vector<HtmlRect>{{0, 0, 16, 16}}));
    // Zero means no limit. The two anchors with the same address then share one entry with two
    // rectangles, the second on the fourth line at y = 48.
    options.maxLineNums = 0;
    Draw(R"(<a href="one">aa</a> bb <a href="two">cc</a> <a href="one">dd</a>)", options);
    ASSERT_EQ(compiler.Links().size(), 2u);
    EXPECT_EQ(compiler.Links()[0].rects, (std::vector<HtmlRect>{{0, 0, 16, 16}, {0, 48, 16, 16}}));
}

TEST_F(HtmlCompilerTest, ReleaseDropsTheChunksAndWithThemTheImages) {
    Draw(R"(<img src="4x4"><img src="2x2">)", Width(100));
    EXPECT_EQ(device->imageUsers(), 2);
    compiler.Release();
    // The device counts image users, so zero here shows that the compiler has let go of both
    // images.
    EXPECT_EQ(device->imageUsers(), 0);
    EXPECT_EQ(compiler.LineNum(), 0);
    EXPECT_EQ(compiler.CompiledHeight(), 0);
    EXPECT_EQ(compiler.MaxWidth(), 0);
    device->draws.clear();
    compiler.Draw(nullptr);
    EXPECT_EQ(device->draws, Strings{});
}

TEST_F(HtmlCompilerTest, WithoutADeviceNothingCompilesAndTheEngineSaysWhy) {
    Draw("<img src=\"4x4\">", Width(100));
    HtmlEngine::Release();
    EXPECT_EQ(device->releases, 1);
    HtmlEngine::ResetForTests();
    // Capturing starts once the device is gone, so the single error counted comes from the failed
    // Compile, which also leaves no lines from the earlier document.
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(compiler.Compile("text", Width(100)));
    EXPECT_EQ(compiler.LineNum(), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    HtmlEngine::Release();
}

}  // namespace
