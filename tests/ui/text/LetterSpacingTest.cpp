/*
 * Measures how far the TextSpacing effect moves the glyphs of a text sideways, by comparing two
 * builds of one text: first with the effect off, then with it on. The differences are checked
 * against a table of expected shifts. Two further tests put the effect on an object without a
 * text, and call it directly on a mesh that holds fewer glyphs than the text. The numbers rest on
 * the fixture's table font, whose widths decide where a line wraps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/TextSpacing.h"

namespace {

using engine::TextAnchor;

struct SpacingCase {
    const char* name;
    const char* text;
    TextAnchor alignment;
    float width;
    std::vector<float> shifts;  // per glyph, in drawing order
};

void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class LetterSpacing : public texttest::TextTest, public ::testing::WithParamInterface<SpacingCase> {};

// Every vertex of a glyph moves by the same amount; the shifts are read against the unspaced mesh.
TEST_P(LetterSpacing, MovesEachGlyphByItsPlaceOnItsLine) {
    const SpacingCase& c = GetParam();
    engine::Text* text = MakeText(c.text, {c.width, 60});
    text->alignment = c.alignment;
    auto* spacing = text->gameObject()->AddComponent<TextSpacing>();
    spacing->_textSpacing = 2;
    spacing->setEnabled(false);
    // Copied by value because Rebuilt returns a reference into the text's own mesh, which the
    // second rebuild overwrites. With a reference here the mesh would be compared with itself and
    // every shift would read as zero.
    const std::vector<engine::UIVertex> plain = Rebuilt(*text);
    spacing->setEnabled(true);
    const auto& spaced = Rebuilt(*text);
    ASSERT_EQ(spaced.size(), plain.size());
    // A glyph is four vertices, so this keeps c.shifts[i / 4] in range below.
    ASSERT_EQ(spaced.size(), c.shifts.size() * 4);
    for (size_t i = 0; i < spaced.size(); ++i) {
        EXPECT_FLOAT_EQ(spaced[i].position.x - plain[i].position.x, c.shifts[i / 4]) << "vertex " << i;
        EXPECT_FLOAT_EQ(spaced[i].position.y, plain[i].position.y) << "vertex " << i;
    }
}

// With spacing 2 a line of n glyphs grows by 2 * (n - 1), and the alignment decides how much of
// that goes to the left. "abc" grows by 4, so it starts at 0, -2 or -4 for left, centre and right;
// "de" grows by 2, so centred it gives -1 and 1. "abcd efg" is 40 + 5 + 30 = 75 wide, which breaks
// at the blank in a width of 50.
INSTANTIATE_TEST_SUITE_P(
    AlignmentsAndLines, LetterSpacing,
    ::testing::Values(
        SpacingCase{"OneLineLeft", "abc", TextAnchor::UpperLeft, 200, {0, 2, 4}},
        SpacingCase{"OneLineCentre", "abc", TextAnchor::MiddleCenter, 200, {-2, 0, 2}},
        SpacingCase{"OneLineRight", "abc", TextAnchor::LowerRight, 200, {-4, -2, 0}},
        SpacingCase{"TwoLinesLeft", "abc\nde", TextAnchor::MiddleLeft, 200, {0, 2, 4, 0, 2}},
        SpacingCase{"TwoLinesCentre", "abc\nde", TextAnchor::UpperCenter, 200, {-2, 0, 2, -1, 1}},
        SpacingCase{"TwoLinesRight", "abc\nde", TextAnchor::UpperRight, 200, {-4, -2, 0, -2, 0}},
        // Blanks draw nothing, so they take no spacing; an empty line spaces nothing.
        SpacingCase{"ThreeLinesWithBlanksLeft", "a b\n\nc  d e", TextAnchor::UpperLeft, 200, {0, 2, 0, 2, 4}},
        SpacingCase{"ThreeLinesWithBlanksRight", "a b\n\nc  d e", TextAnchor::UpperRight, 200, {-2, 0, -4, -2, 0}},
        // A wrapped line starts counting again.
        SpacingCase{"WrappedLinesLeft", "abcd efg", TextAnchor::UpperLeft, 50, {0, 2, 4, 6, 0, 2, 4}},
        SpacingCase{"WrappedLinesCentre", "abcd efg", TextAnchor::LowerCenter, 50, {-3, -1, 1, 3, -2, 0, 2}}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

using TextSpacingEffect = texttest::TextTest;

TEST_F(TextSpacingEffect, WithoutATextItLogsAndChangesNothing) {
    engine::GameObject* object = Element("image", {20, 20});
    auto* image = object->AddComponent<engine::Image>();
    object->AddComponent<TextSpacing>();
    testsupport::EngineLogCapture log;
    // The capture is already running and the components were added before it, so the one error
    // counted below comes from this rebuild.
    const auto& verts = Rebuilt(*image);
    EXPECT_EQ(verts.size(), 4u);
    EXPECT_FLOAT_EQ(verts[0].position.x, -10);
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_EQ(log.messages()[0].condition, "Missing Text component");
}

TEST_F(TextSpacingEffect, LinesLongerThanTheMeshAreSpacedOnlyWhereItHasVertices) {
    engine::Text* text = MakeText("abc", {200, 20});
    text->alignment = TextAnchor::UpperRight;
    auto* spacing = text->gameObject()->AddComponent<TextSpacing>();
    spacing->setEnabled(false);
    // Leaves an unspaced mesh in the text. No canvas update follows, so that mesh stays the
    // reference for the direct ModifyMesh call.
    Rebuilt(*text);
    spacing->setEnabled(true);
    // An effect before this one left two of the three glyphs.
    engine::VertexHelper mesh;
    engine::UIVertex quad[4];
    for (int g = 0; g < 2; ++g) {
        for (int k = 0; k < 4; ++k) quad[k] = text->mesh().vertices()[static_cast<size_t>(g * 4 + k)];
        mesh.AddUIVertexQuad(quad);
    }
    spacing->ModifyMesh(mesh);
    ASSERT_EQ(mesh.currentVertCount(), 8);
    // Right aligned, the two glyphs present shift by -1 and 0. Counting the missing third glyph as
    // well would give -2 and -1.
    EXPECT_FLOAT_EQ(mesh.vertices()[0].position.x, text->mesh().vertices()[0].position.x - 1);
    EXPECT_FLOAT_EQ(mesh.vertices()[4].position.x, text->mesh().vertices()[4].position.x);
}

}  // namespace
