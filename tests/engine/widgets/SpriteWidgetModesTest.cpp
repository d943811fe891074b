/*
 * Checks the vertices and texture coordinates that a sprite widget produces in its mirrored,
 * sliced, filled and sliding modes. Each test builds an atlas with one sprite, sets the mode,
 * calls UpdateGeometry and reads the geometry, which has to be rebuilt by another call after a
 * property changes. With a texture of 100 pixels, a pixel position divided by 100 is its texture
 * coordinate, and a centred widget spans plus and minus half its size.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/widgets/SpriteWidget.h"
#include "tests/support/WidgetFixture.h"

namespace {

using engine::GameObject;
using engine::SpriteWidget;
using Type = SpriteWidget::Type;

struct Quad {
    float x0, y0, x1, y1;
    float u[4];  // texture u of the corners bottom left, top left, top right, bottom right
};

// Sprites of a 100 x 100 atlas texture, at one unit per pixel, centred widgets.
class SpriteModes : public testsupport::WidgetTest {
protected:
    // The sprite's name is overwritten, so callers leave it empty and give the rectangle in
    // pixels, followed by the left and right borders where the mode uses them.
    SpriteWidget* Make(int w, int h, Type type, engine::WidgetSprite sprite) {
        auto* atlas = GameObject::Create("atlas")->AddComponent<engine::WidgetAtlas>();
        atlas->textureWidth = 100;
        atlas->textureHeight = 100;
        sprite.name = "s";
        atlas->sprites.push_back(sprite);
        SpriteWidget* widget = GameObject::Create("sprite", root->transform())->AddComponent<SpriteWidget>();
        widget->atlas = atlas;
        widget->spriteName = "s";
        widget->width = w;
        widget->height = h;
        widget->type = type;
        return widget;
    }
    // The quad count is asserted before the loop, since the vertex arrays are indexed by it. A
    // quad has four vertices from the bottom left, so i and i + 2 are opposite corners and
    // together give its rectangle.
    static void ExpectQuads(const engine::WidgetGeometry& g, const std::vector<Quad>& want) {
        ASSERT_EQ(g.quadCount(), static_cast<int>(want.size()));
        for (size_t q = 0; q < want.size(); ++q) {
            const size_t i = q * 4;
            EXPECT_NEAR(g.verts[i].x, want[q].x0, 1e-4f) << "quad " << q;
            EXPECT_NEAR(g.verts[i].y, want[q].y0, 1e-4f) << "quad " << q;
            EXPECT_NEAR(g.verts[i + 2].x, want[q].x1, 1e-4f) << "quad " << q;
            EXPECT_NEAR(g.verts[i + 2].y, want[q].y1, 1e-4f) << "quad " << q;
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(g.uvs[i + c].x, want[q].u[c], 1e-5f) << "quad " << q << " corner " << c;
        }
    }
};

TEST_F(SpriteModes, MirroredSimpleShowsTheRightHalfReversed) {
    // The sprite covers 50 of 100 pixels, so u runs from 0 to 0.5 on the left half and back to 0
    // on the right.
    SpriteWidget* w = Make(200, 100, Type::MirroredSimple, {"", 0, 0, 50, 100});
    w->UpdateGeometry();
    ExpectQuads(w->geometry(), {{-100, -50, 0, 50, {0, 0, 0.5f, 0.5f}}, {0, -50, 100, 50, {0.5f, 0.5f, 0, 0}}});
}

TEST_F(SpriteModes, MirroredCrossPutsTheQuarterInEachCorner) {
    // The sprite is the top left quarter of the texture, so v runs from 0.5 at its bottom to 1 at
    // its top. Quads come column by column, the upper one first.
    SpriteWidget* w = Make(200, 100, Type::MirroredCrossSimple, {"", 0, 0, 50, 50});
    w->UpdateGeometry();
    const auto& g = w->geometry();
    ExpectQuads(g, {{-100, 0, 0, 50, {0, 0, 0.5f, 0.5f}},
                    {-100, -50, 0, 0, {0, 0, 0.5f, 0.5f}},
                    {0, 0, 100, 50, {0.5f, 0.5f, 0, 0}},
                    {0, -50, 100, 0, {0.5f, 0.5f, 0, 0}}});
    EXPECT_FLOAT_EQ(g.uvs[4].y, 1);     // bottom-left quad: its bottom shows the sprite's top
    EXPECT_FLOAT_EQ(g.uvs[5].y, 0.5f);
    EXPECT_FLOAT_EQ(g.uvs[0].y, 0.5f);  // top-left quad upright
}

TEST_F(SpriteModes, MirroredSlicedDrawsTwoNineSlicesBackToBack) {
    SpriteWidget* w = Make(200, 100, Type::MirroredSliced, {"", 0, 0, 50, 100, 20, 10, 0, 0});
    w->UpdateGeometry();
    const auto& g = w->geometry();
    // Nine quads for each half, even though the vertical borders are zero. They are listed by
    // columns of three, so quad 6 starts the third column, quad 9 the second nine-slice and quad
    // 15 its last column.
    ASSERT_EQ(g.quadCount(), 18);
    // Left: x lines -100, -80, -10, 0; right: 0, 10, 80, 100 with the texture reversed.
    EXPECT_FLOAT_EQ(g.verts[0].x, -100);
    EXPECT_FLOAT_EQ(g.verts[2].x, -80);
    EXPECT_FLOAT_EQ(g.verts[6 * 4 + 2].x, 0);
    EXPECT_FLOAT_EQ(g.verts[9 * 4].x, 0);
    EXPECT_FLOAT_EQ(g.verts[9 * 4 + 2].x, 10);
    EXPECT_FLOAT_EQ(g.verts[15 * 4].x, 80);
    EXPECT_FLOAT_EQ(g.uvs[9 * 4].x, 0.5f);        // right nine-slice starts at the outer right
    // The right border is 10 pixels, so the line lies at 0.5 - 0.1.
    EXPECT_FLOAT_EQ(g.uvs[9 * 4 + 2].x, 0.4f);    // then the inner right
    EXPECT_FLOAT_EQ(g.uvs[15 * 4 + 2].x, 0);      // and ends on the outer left
}

TEST_F(SpriteModes, SlicedFlipStretchesTheBordersAndKeepsTheMiddle) {
    SpriteWidget* w = Make(300, 100, Type::SlicedFlip, {"", 0, 0, 100, 100, 20, 20, 0, 0});
    w->UpdateGeometry();
    const auto& g = w->geometry();
    ASSERT_EQ(g.quadCount(), 9);
    // kx = (300 - 100) / 40 + 1 = 6: border columns 120 wide, the middle 60.
    EXPECT_FLOAT_EQ(g.verts[2].x, -150 + 120);
    // Quad 3 starts the middle column, which ends at 30 and so keeps its own 60 pixels.
    EXPECT_FLOAT_EQ(g.verts[3 * 4 + 2].x, 150 - 120);
    w->flip = SpriteWidget::Flip::Horizontally;
    w->UpdateGeometry();
    EXPECT_FLOAT_EQ(w->geometry().uvs[0].x, 1);  // texture lines reversed, positions the same
    EXPECT_FLOAT_EQ(w->geometry().verts[2].x, -30);
}

TEST_F(SpriteModes, SlicedFilledCutsAtTheFill) {
    SpriteWidget* w = Make(200, 100, Type::SlicedFilled, {"", 0, 0, 100, 100, 20, 20, 0, 0});
    w->fillAmount = 0.5f;
    w->UpdateGeometry();
    const auto& g = w->geometry();
    ASSERT_EQ(g.quadCount(), 6);  // the left border column whole, the middle cut, the right gone
    // Half of 200 units ends at x = 0. The middle column runs from -80 to 80, so 80 of its 160
    // units remain and its u stops halfway between 0.2 and 0.8, at 0.5.
    EXPECT_FLOAT_EQ(g.verts[3 * 4 + 2].x, 0);
    EXPECT_FLOAT_EQ(g.uvs[3 * 4].x, 0.2f);
    EXPECT_FLOAT_EQ(g.uvs[3 * 4 + 2].x, 0.2f + 0.6f * (80.0f / 160));
}

struct SlideCase {
    const char* name;
    float amount;
    float x0, x1, u0;
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }


// The fixture already derives from a test class, so only the parameter interface is added.
class SpriteSlide : public SpriteModes, public ::testing::WithParamInterface<SlideCase> {};

// The right edge lies at -200 + 400 * amount and the sprite is 100 wide. At 0.1 the edge is at
// -160, leaving 40 units inside the widget, so the left 60 pixels are cut and u starts at 0.6.
TEST_P(SpriteSlide, RightEdgeSitsAtTheSlideAmount) {
    SpriteWidget* w = Make(400, 100, Type::Slide, {"", 0, 0, 100, 100});
    w->slideAmount = GetParam().amount;
    w->UpdateGeometry();
    ExpectQuads(w->geometry(), {{GetParam().x0, -50, GetParam().x1, 50, {GetParam().u0, GetParam().u0, 1, 1}}});
}

INSTANTIATE_TEST_SUITE_P(Table, SpriteSlide,
                         ::testing::Values(SlideCase{"WholeSprite", 0.25f, -200, -100, 0},
                                           SlideCase{"CutOnTheLeft", 0.1f, -200, -160, 0.6f},
                                           SlideCase{"Halfway", 0.5f, -100, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteModes, SlideWithoutAtlasDrawsNothing) {
    SpriteWidget* w = Make(400, 100, Type::Slide, {"", 0, 0, 100, 100});
    // The sprite name is still set, so a missing atlas has to be handled before the name is looked
    // up.
    w->atlas = nullptr;
    w->UpdateGeometry();
    EXPECT_EQ(w->geometry().quadCount(), 0);
}

}  // namespace
