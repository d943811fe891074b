/*
 * Checks text layout: quads, line breaks, truncation, anchors, markup and preferred sizes, and
 * then how a Text element turns that layout into a mesh. Layout tests pass settings to Populate
 * and read characters, lines and vertices back from the generator. The table font keeps the sums
 * simple: at size 10 the letters used are 10 wide, except W at 16 and i at 4, a blank is 5 and a
 * line is 10 high. The element tests follow dirty marking, mesh effects and the once-per-frame
 * rebuild.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/canvas/BaseMeshEffect.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextGenerator.h"
#include "engine/text/Utf16.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::Vector2;

class TextLayout : public testsupport::CanvasTest {
protected:
    // Extents are the rectangle to fill, centred on the origin with y pointing up, so a 200 x 100
    // rectangle has its upper-left corner at (-100, 50).
    TextGenerationSettings Settings(Vector2 extents, TextAnchor anchor = TextAnchor::UpperLeft) {
        TextGenerationSettings s;
        s.font = TableFont();
        s.fontSize = 10;
        s.generationExtents = extents;
        s.textAnchor = anchor;
        return s;
    }
    // Some tests call Populate more than once; the results read afterwards are those of the latest
    // call.
    TextGenerator generator;
};

TEST_F(TextLayout, OneQuadPerVisibleNonBlankCharacter) {
    const std::u16string text = u"ab c\nd";
    ASSERT_TRUE(generator.Populate(text, Settings({200, 100})));
    // Blank and line break count as characters but get no quad, so character and quad indices
    // drift apart: "d" is character 5 but quad 3, whose vertices start at 12.
    EXPECT_EQ(generator.characterCount(), 6);
    EXPECT_EQ(generator.vertexCount(), 4 * 4);
    EXPECT_EQ(generator.lineCount(), 2);
    const auto& chars = generator.characters();
    EXPECT_FLOAT_EQ(chars[2].charWidth, 5);  // the blank moves the pen but draws nothing
    EXPECT_FLOAT_EQ(chars[4].charWidth, 0);  // the line break
    EXPECT_FLOAT_EQ(chars[3].cursorPos.x, -100 + 25);
    // Quad corners: top left, top right, bottom right, bottom left; upper-left of a 200 x 100
    // rectangle centred on its pivot, lines 10 high.
    const auto& v = generator.verts();
    EXPECT_EQ(v[0].position, (engine::Vector3{-100, 50, 0}));
    EXPECT_EQ(v[1].position, (engine::Vector3{-90, 50, 0}));
    EXPECT_EQ(v[2].position, (engine::Vector3{-90, 40, 0}));
    EXPECT_EQ(v[3].position, (engine::Vector3{-100, 40, 0}));
    EXPECT_EQ(v[12].position, (engine::Vector3{-100, 40, 0}));  // "d" starts the second line
    EXPECT_EQ(generator.lines()[1].startCharIdx, 5);
}

TEST_F(TextLayout, ATabIsABlank) {
    ASSERT_TRUE(generator.Populate(u"a\tb", Settings({200, 100})));
    EXPECT_EQ(generator.vertexCount(), 2 * 4);
    EXPECT_FLOAT_EQ(generator.characters()[1].charWidth, 10);  // it moves the pen
    // The second quad is "b", placed after 10 for "a" and 10 for the tab.
    EXPECT_EQ(generator.verts()[4].position.x, -100 + 20);
}

// In "ab cd" the pen stands at 25 after the blank and "c" would reach 35, past 30, so the line
// breaks at the blank and the next one starts at character 3. "abcdefg" has no blank, so it is cut
// after every three letters, at characters 3 and 6.
TEST_F(TextLayout, WrapsAtTheLastBlankAndBreaksLongWords) {
    ASSERT_TRUE(generator.Populate(u"ab cd", Settings({30, 100})));
    ASSERT_EQ(generator.lineCount(), 2);
    EXPECT_EQ(generator.lines()[1].startCharIdx, 3);
    EXPECT_EQ(generator.verts()[8].position, (engine::Vector3{-15, 40, 0}));  // "c" at the second line's start
    ASSERT_TRUE(generator.Populate(u"abcdefg", Settings({30, 100})));
    ASSERT_EQ(generator.lineCount(), 3);
    EXPECT_EQ(generator.lines()[1].startCharIdx, 3);
    EXPECT_EQ(generator.lines()[2].startCharIdx, 6);
    TextGenerationSettings overflow = Settings({30, 100});
    overflow.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate(u"abcdefg", overflow));
    EXPECT_EQ(generator.lineCount(), 1);
}

// Two lines take 20 of the 25 units and a third would need 30, so "c" gets neither quad nor width.
// With vertical overflow its quad returns, giving 3 * 4 = 12 vertices.
TEST_F(TextLayout, TruncationDropsLinesThatDoNotFit) {
    ASSERT_TRUE(generator.Populate(u"a\nb\nc", Settings({100, 25})));
    EXPECT_EQ(generator.vertexCount(), 8);
    EXPECT_FLOAT_EQ(generator.characters()[4].charWidth, 0);
    TextGenerationSettings overflow = Settings({100, 25});
    overflow.verticalOverflow = engine::VerticalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate(u"a\nb\nc", overflow));
    EXPECT_EQ(generator.vertexCount(), 12);
}

struct AnchorCase {
    TextAnchor anchor;
    Vector2 topLeft;  // of the first quad, text "ab" (20 x 10) in a 100 x 50 rectangle
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << "Anchor" << static_cast<int>(c.anchor); }
};

class TextAnchors : public TextLayout, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, PlaceTheLineInTheRectangle) {
    ASSERT_TRUE(generator.Populate(u"ab", Settings({100, 50}, GetParam().anchor)));
    EXPECT_EQ(Vector2(generator.verts()[0].position), GetParam().topLeft);
}

// The rectangle spans -50 to 50 and -25 to 25. Centring 20 units of text puts its left edge at -10
// and right alignment at 50 - 20 = 30. Centring a 10-unit line puts its top at 5 and the lower
// anchor at -25 + 10 = -15.
INSTANTIATE_TEST_SUITE_P(Nine, TextAnchors,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, {-50, 25}}, AnchorCase{TextAnchor::UpperCenter, {-10, 25}},
                                           AnchorCase{TextAnchor::UpperRight, {30, 25}}, AnchorCase{TextAnchor::MiddleLeft, {-50, 5}},
                                           AnchorCase{TextAnchor::MiddleCenter, {-10, 5}}, AnchorCase{TextAnchor::MiddleRight, {30, 5}},
                                           AnchorCase{TextAnchor::LowerLeft, {-50, -15}}, AnchorCase{TextAnchor::LowerCenter, {-10, -15}},
                                           AnchorCase{TextAnchor::LowerRight, {30, -15}}),
                         [](const auto& info) { return "Anchor" + std::to_string(static_cast<int>(info.param.anchor)); });

struct MarkupCase {
    std::string name;
    std::u16string text;
    int quads;
    float totalWidth;  // sum of character widths
    friend void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }
};

class TextMarkup : public TextLayout, public ::testing::WithParamInterface<MarkupCase> {};

// The character count equals the UTF-16 length of the source, tags included, so character indices
// keep matching positions in the original string. Tag characters simply have width 0.
TEST_P(TextMarkup, TagsMeasureNothing) {
    ASSERT_TRUE(generator.Populate(GetParam().text, Settings({500, 100})));
    EXPECT_EQ(generator.characterCount(), static_cast<int>(GetParam().text.size()));
    EXPECT_EQ(generator.vertexCount(), 4 * GetParam().quads);
    float total = 0;
    for (const auto& info : generator.characters()) total += info.charWidth;
    EXPECT_FLOAT_EQ(total, GetParam().totalWidth);
}

// Text that is not a valid tag is drawn: "<b a" gives three glyphs and a blank, 30 + 5 = 35. In
// "<b>a</i>" the opening tag still vanishes while the wrong closing tag is drawn, 10 + 30 + 4 =
// 44. The quad tag is size times width, 20 * 2 = 40. The surrogate pair takes two character
// entries but one quad, and both entries together add 10.
INSTANTIATE_TEST_SUITE_P(
    Rich, TextMarkup,
    ::testing::Values(MarkupCase{"Bold", u"<b>ab</b>", 2, 20}, MarkupCase{"Size", u"<size=20>a</size>i", 2, 20 + 4},
                      MarkupCase{"Colour", u"<color=#ff0000>a</color>", 1, 10}, MarkupCase{"Nested", u"<b><i>W</i></b>", 1, 16},
                      MarkupCase{"UnknownTagIsText", u"<x>a", 4, 40}, MarkupCase{"UnclosedIsText", u"<b a", 3, 35},
                      MarkupCase{"MismatchedCloseIsText", u"<b>a</i>", 5, 44}, MarkupCase{"QuadDrawsOne", u"a<quad size=20 width=2 />", 2, 10 + 40},
                      MarkupCase{"SurrogatePairIsOneCharacter", u"a\U0001F600", 2, 20}),
    [](const auto& info) { return info.param.name; });

// The tag replaces colour and alpha alike, with 80 hexadecimal being 128, and the closing tag
// returns to the colour from the settings.
TEST_F(TextLayout, ColourTagTintsItsCharacters) {
    TextGenerationSettings s = Settings({200, 50});
    s.color = {0, 0, 1, 1};
    ASSERT_TRUE(generator.Populate(u"a<color=#ff000080>b</color>c", s));
    const auto& v = generator.verts();
    EXPECT_EQ(v[0].color, (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(v[4].color, (engine::Color32{255, 0, 0, 128}));
    EXPECT_EQ(v[8].color, (engine::Color32{0, 0, 255, 255}));
}

// Zero extents do not force wrapping when measuring width: "abc" at 30 beats "W" at 16. Height
// does respect the given width, so 30 units break "ab cd" into two lines of 10.
TEST_F(TextLayout, PreferredSizeIsTheWidestLineAndTheWrappedHeight) {
    EXPECT_FLOAT_EQ(generator.GetPreferredWidth(u"abc\nW", Settings({0, 0})), 30);
    EXPECT_FLOAT_EQ(generator.GetPreferredHeight(u"ab cd", Settings({30, 0})), 20);
}

// At scale factor 2 the glyph is laid out 20 pixels wide and divided back to 10 units, so the
// right edge of "a" is at -50 + 10 = -40. Positions and preferred width therefore stay in canvas
// units whatever the scale.
TEST_F(TextLayout, TextElementDrawsInCanvasUnits) {
    canvas->scaleFactor = 2;
    auto* text = Element("label", {100, 20})->AddComponent<engine::Text>();
    text->setFont(TableFont());
    text->fontSize = 10;
    text->setText("ab");
    text->Rebuild();
    const auto& v = text->mesh().vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[1].position, (engine::Vector3{-40, 10, 0}));  // 20 pixels are 10 units
    EXPECT_FLOAT_EQ(text->preferredWidth(), 20);
    const int before = text->rebuildCount();
    text->setText("ab");
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->rebuildCount(), before);  // the same text marks nothing dirty
}

// Appends a marker quad so the order of effects is visible in the mesh.
class MarkerEffect : public engine::BaseMeshEffect {
public:
    explicit MarkerEffect(float x) : x_(x) {}
    void ModifyMesh(engine::VertexHelper& mesh) override {
        engine::UIVertex v;
        // x tells which effect ran, and y records how many vertices it found, which is its place
        // in the order.
        v.position = {x_, static_cast<float>(mesh.currentVertCount())};
        mesh.AddVert(v);
    }

private:
    float x_;
};

TEST_F(TextLayout, MeshEffectsRunInComponentOrderAndOnlyWhenEnabled) {
    engine::GameObject* object = Element("image", {10, 10});
    auto* graphic = object->AddComponent<engine::Text>();
    graphic->setFont(TableFont());
    graphic->fontSize = 10;
    graphic->setText("a");
    auto* first = object->AddComponent<MarkerEffect>(1.0f);
    object->AddComponent<MarkerEffect>(2.0f);
    engine::Canvas::ForceUpdateCanvases();
    // Copied by value, so the checks do not depend on the mesh that later updates rebuild.
    auto v = graphic->mesh().vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[4].position, (engine::Vector3{1, 4, 0}));
    EXPECT_EQ(v[5].position, (engine::Vector3{2, 5, 0}));
    // Nothing else marks the text dirty here, so the new mesh shows that switching an effect off
    // triggers a rebuild. The remaining marker now finds 4 vertices, not 5.
    first->setEnabled(false);
    engine::Canvas::ForceUpdateCanvases();
    v = graphic->mesh().vertices();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[4].position, (engine::Vector3{2, 4, 0}));
}

TEST_F(TextLayout, CanvasRebuildsDirtyGraphicsOnceAFrame) {
    auto* text = Element("label", {100, 20})->AddComponent<engine::Text>();
    text->setFont(TableFont());
    // Lets the rebuild caused by creating the element happen first, so the count taken below
    // measures the text changes alone.
    Frames(1);
    const int before = text->rebuildCount();
    text->setText("a");
    text->setText("ab");
    // Setting text marks the element and leaves the rebuild to the frame; two changes then cost
    // one rebuild, which uses the last text.
    EXPECT_EQ(text->rebuildCount(), before);
    Frames(1);
    EXPECT_EQ(text->rebuildCount(), before + 1);
    EXPECT_EQ(text->mesh().currentVertCount(), 8);
}

}  // namespace
