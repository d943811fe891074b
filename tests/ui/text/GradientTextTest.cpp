/*
 * Tests the vertex colours GradientText writes, on a real two-letter text and on hand-made vertex
 * streams. The parameterised test sets type and mode, runs a frame so the text builds its mesh,
 * and compares twelve vertices with a table. The GradientGroups tests call ModifyMesh directly to
 * reach streams a text would not give: leftover vertices, a group size of zero and a group without
 * extent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/text/TextFixture.h"
#include "ui/text/GradientText.h"

namespace {

using Type = GradientText::GradientType;
using Mode = GradientText::Whole;

struct GradientCase {
    const char* name;
    Type type;
    Mode mode;
    // The red channel of the twelve stream vertices of "ab" (per glyph: top left, top right,
    // bottom right, bottom right, bottom left, top left), white to black.
    std::vector<int> red;
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }

class Gradients : public texttest::TextTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(Gradients, ColourEachGlyphOrTheWholeText) {
    const GradientCase& c = GetParam();
    // The box is 100 wide but the two glyphs cover only 20; the whole-text cases reach black at
    // the right edge of "b", so the gradient spans the glyphs and not the box.
    engine::Text* text = MakeText("ab", {100, 20});
    auto* gradient = text->gameObject()->AddComponent<GradientText>();
    gradient->m_GradientType = c.type;
    gradient->m_Whole = c.mode;
    Frames(1);
    std::vector<engine::UIVertex> stream;
    text->mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    for (size_t i = 0; i < stream.size(); ++i) {
        // Halfway is 127.5, so one unit of slack covers either rounding.
        EXPECT_NEAR(stream[i].color.r, c.red[i], 1) << "vertex " << i;
        EXPECT_EQ(stream[i].color.r, stream[i].color.g);
    }
}

// Each glyph is 10 x 10. Left to right over the whole text, the edge shared by both glyphs is at
// 10 of 20, hence 127. For the left slope the bottom right of "a" is 10 down and 10 right: 20 / 30
// leaves a third of 255, which is 85. The right slope counts from the top right corner instead.
// The vertical cases are equal in both modes because the glyphs share one line and height.
INSTANTIATE_TEST_SUITE_P(
    TypesAndModes, Gradients,
    ::testing::Values(
        GradientCase{"TopToDownEvery", Type::TopToDown, Mode::Every, {255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255}},
        GradientCase{"DownToTopEvery", Type::DownToTop, Mode::Every, {0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0}},
        GradientCase{
            "LeftToRightEvery", Type::LeftToRight, Mode::Every, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255}},
        GradientCase{
            "RightToLeftEvery", Type::RightToLeft, Mode::Every, {0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0}},
        GradientCase{
            "LeftSlopeEvery", Type::LeftSlope, Mode::Every, {255, 127, 0, 0, 127, 255, 255, 127, 0, 0, 127, 255}},
        GradientCase{
            "RightSlopeEvery", Type::RightSlope, Mode::Every, {127, 255, 127, 127, 0, 127, 127, 255, 127, 127, 0, 127}},
        GradientCase{"TopToDownWhole", Type::TopToDown, Mode::Whole, {255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255}},
        GradientCase{"DownToTopWhole", Type::DownToTop, Mode::Whole, {0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0}},
        GradientCase{
            "LeftToRightWhole", Type::LeftToRight, Mode::Whole, {255, 127, 127, 127, 255, 255, 127, 0, 0, 0, 127, 127}},
        GradientCase{
            "RightToLeftWhole", Type::RightToLeft, Mode::Whole, {0, 127, 127, 127, 0, 0, 127, 255, 255, 255, 127, 127}},
        // Across 20 x 10: the fraction is (down + right) / 30.
        GradientCase{
            "LeftSlopeWhole", Type::LeftSlope, Mode::Whole, {255, 170, 85, 85, 170, 255, 170, 85, 0, 0, 85, 170}},
        GradientCase{
            "RightSlopeWhole", Type::RightSlope, Mode::Whole, {85, 170, 85, 85, 0, 85, 170, 255, 170, 170, 85, 170}}),
    [](const ::testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.name); });

using GradientGroups = texttest::TextTest;

// Fifteen vertices make two groups of six and leave three over.
TEST_F(GradientGroups, VerticesAfterTheLastWholeGroupKeepTheirColours) {
    auto* gradient = Element("fx", {10, 10})->AddComponent<GradientText>();
    std::vector<engine::UIVertex> stream(15);
    for (size_t i = 0; i < stream.size(); ++i) {
        // Odd vertices lie at y = 1 and even ones at y = 0, so with the default settings the odd
        // ones turn white and the even ones black.
        stream[i].position = {0, static_cast<float>(i % 2), 0};
        // A colour neither end of the gradient has, so an untouched vertex can be recognised.
        stream[i].color = {9, 9, 9, 9};
    }
    engine::VertexHelper mesh;
    mesh.AddUIVertexTriangleStream(stream);
    gradient->ModifyMesh(mesh);
    const auto& verts = mesh.vertices();
    ASSERT_EQ(verts.size(), 15u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(verts[i].color.r, i % 2 ? 255 : 0) << "vertex " << i;
    for (size_t i = 12; i < 15; ++i) EXPECT_EQ(verts[i].color, (engine::Color32{9, 9, 9, 9})) << "vertex " << i;
}

TEST_F(GradientGroups, AGroupSizeBelowOneColoursNothingAndAFlatGroupStaysFinite) {
    auto* gradient = Element("fx", {10, 10})->AddComponent<GradientText>();
    // Left at their default position, all six vertices share one point, which the second half of
    // the test relies on.
    std::vector<engine::UIVertex> stream(6);
    engine::VertexHelper mesh;
    mesh.AddUIVertexTriangleStream(stream);
    // With a group size of 0 there is no group to step through, so the mesh must come back
    // unchanged.
    gradient->m_Everyword = 0;
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices()[0].color, (engine::Color32{255, 255, 255, 255}));
    gradient->m_Everyword = 6;
    gradient->ModifyMesh(mesh);  // every vertex at one point: no extent to divide by
    EXPECT_EQ(mesh.vertices()[0].color, (engine::Color32{255, 255, 255, 255}));
}

}  // namespace
