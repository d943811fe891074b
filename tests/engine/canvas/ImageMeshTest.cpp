/*
 * Builds image meshes without rendering them and checks vertex positions, texture coordinates and
 * total area. A test makes an image with MakeImage, sets its type and options, calls Rebuild and
 * then reads the mesh. Area and bounds complement each other: the area shows how much is covered,
 * the positions show where. Quads have four vertices, the first at the bottom left and the third
 * at the top right, which is why the checks read indexes 0 and 2 of a quad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::Image;
using engine::Vector2;

// Sum of the triangle areas of a mesh.
float Area(const engine::VertexHelper& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the absolute cross product of two edges, so winding does not matter. Overlapping
        // triangles are counted twice, so an area equal to the rectangle's also speaks against
        // overlaps.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class ImageMesh : public testsupport::CanvasTest {
protected:
    Image* MakeImage(Vector2 size, int spritePixels, float border = 0) {
        // Twice as wide as the sprite, which takes the left half; a full sprite therefore runs
        // from 0 to 0.5 in u, and code that ignored the sprite's rectangle would be noticed.
        auto texture = std::make_shared<engine::Texture2D>("atlas", spritePixels * 2, spritePixels, std::vector<std::uint8_t>{});
        // The sprite is given a raw pointer, so the fixture holds the texture for the length of
        // the test.
        textures.push_back(texture);
        auto sprite = std::make_shared<engine::Sprite>(
            "s", texture.get(), engine::SpriteRect{0, 0, static_cast<std::uint32_t>(spritePixels), static_cast<std::uint32_t>(spritePixels)});
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = border;
        Image* image = Element("image", size)->AddComponent<Image>();
        image->setSprite(sprite);
        return image;
    }
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

TEST_F(ImageMesh, SlicedKeepsBordersAndStretchesTheMiddle) {
    Image* image = MakeImage({100, 60}, 30, 10);
    image->setType(Image::Type::Sliced);
    image->Rebuild();
    const auto& v = image->mesh().vertices();
    // Three columns by three rows make 9 quads of 4 vertices.
    ASSERT_EQ(v.size(), 36u);
    // Columns go left to right, each bottom to top; the first quad is the bottom-left corner.
    EXPECT_EQ(v[0].position, (engine::Vector3{-50, -30, 0}));
    EXPECT_EQ(v[2].position, (engine::Vector3{-40, -20, 0}));
    EXPECT_NEAR(v[2].uv0.x, 10.0f / 60, 1e-6f);  // the texture is twice as wide as the sprite
    EXPECT_NEAR(v[2].uv0.y, 10.0f / 30, 1e-6f);
    const auto& centre = v[16];  // quad 4 (middle column, middle row), first corner
    EXPECT_EQ(centre.position, (engine::Vector3{-40, -20, 0}));
    EXPECT_EQ(v[18].position, (engine::Vector3{40, 20, 0}));
    EXPECT_FLOAT_EQ(Area(image->mesh()), 100 * 60);

    image->fillCenter = false;
    // fillCenter is a plain field, so the mesh is marked dirty by hand before the rebuild. Without
    // the centre, 8 quads remain and the 80 x 40 middle is missing from the area.
    image->SetVerticesDirty();
    image->Rebuild();
    EXPECT_EQ(image->mesh().currentVertCount(), 32);
    EXPECT_FLOAT_EQ(Area(image->mesh()), 100 * 60 - 80 * 40);
}

TEST_F(ImageMesh, SlicedBordersShrinkWhenTheyDoNotFit) {
    Image* image = MakeImage({15, 60}, 30, 10);
    image->setType(Image::Type::Sliced);
    image->Rebuild();
    const auto& v = image->mesh().vertices();
    // Borders of 10 + 10 = 20 are scaled by 15 / 20 to 7.5 each, so the first column ends at x = 0
    // and the middle one has no width.
    EXPECT_FLOAT_EQ(v[2].position.x, -7.5f + 7.5f);  // the two 10-unit borders share 15 units
    EXPECT_FLOAT_EQ(Area(image->mesh()), 15 * 60);
}

TEST_F(ImageMesh, TiledRepeatsAndCutsTheLastTile) {
    Image* image = MakeImage({50, 20}, 20);
    image->setType(Image::Type::Tiled);
    image->Rebuild();
    const auto& v = image->mesh().vertices();
    // Tiles of 20 units fill 50 as 20 + 20 + 10, which makes 3 quads. The last starts at -25 + 40
    // = 15 and is cut at 25, with its texture coordinates cut in proportion.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[8].position.x, 15);
    EXPECT_FLOAT_EQ(v[10].position.x, 25);
    EXPECT_FLOAT_EQ(v[10].uv0.x, 0.25f);  // half of the sprite, which is half of the texture
    EXPECT_FLOAT_EQ(Area(image->mesh()), 50 * 20);
}

TEST_F(ImageMesh, SimpleWithPreservedAspectFitsInside) {
    Image* image = MakeImage({100, 50}, 40);
    image->preserveAspect = true;
    image->Rebuild();
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The square sprite is limited by the height of 50, giving a centred 50 x 50 quad in the
    // 100-wide rectangle.
    EXPECT_EQ(v[0].position, (engine::Vector3{-25, -25, 0}));
    EXPECT_EQ(v[2].position, (engine::Vector3{25, 25, 0}));
}

struct FillCase {
    std::string name;
    Image::FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float areaFraction;
    Vector2 min;  // bounds of the filled mesh
    Vector2 max;
    // Makes the test framework print the case's name instead of its raw bytes.
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class ImageFill : public ImageMesh, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPart) {
    const FillCase& c = GetParam();
    Image* image = MakeImage({100, 100}, 10);
    image->setType(Image::Type::Filled);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->setFillAmount(c.amount);
    image->Rebuild();
    EXPECT_NEAR(Area(image->mesh()), c.areaFraction * 100 * 100, 0.5f);
    // Starts inverted, so the first vertex replaces both bounds. An empty mesh would leave them at
    // these values, so that case checks the vertex count instead.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& vertex : image->mesh().vertices()) {
        lo = {std::min(lo.x, vertex.position.x), std::min(lo.y, vertex.position.y)};
        hi = {std::max(hi.x, vertex.position.x), std::max(hi.y, vertex.position.y)};
    }
    if (c.areaFraction > 0) {
        EXPECT_NEAR(lo.x, c.min.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.min.y, 1e-3f);
        EXPECT_NEAR(hi.x, c.max.x, 1e-3f);
        EXPECT_NEAR(hi.y, c.max.y, 1e-3f);
    } else {
        EXPECT_EQ(image->mesh().currentVertCount(), 0);
    }
}

using M = Image::FillMethod;
// The rectangle runs from -50 to 50 on both axes. A radial eighth clockwise from the top is the
// triangle (0, 0), (0, 50), (50, 50): area 1250, or 0.125 of 10000, with bounds 0 to 50. Half of a
// Radial90 fill is a triangle reaching three corners, so its bounds are the whole rectangle though
// its area is half.
const FillCase kFillCases[] = {
    {"HorizontalFromLeft", M::Horizontal, 0, 0.25f, true, 0.25f, {-50, -50}, {-25, 50}},
    {"HorizontalFromRight", M::Horizontal, 1, 0.25f, true, 0.25f, {25, -50}, {50, 50}},
    {"VerticalFromBottom", M::Vertical, 0, 0.5f, true, 0.5f, {-50, -50}, {50, 0}},
    {"VerticalFromTop", M::Vertical, 1, 0.1f, true, 0.1f, {-50, 40}, {50, 50}},
    {"NothingAtZero", M::Horizontal, 0, 0, true, 0, {}, {}},
    {"Radial360QuarterFromBottomClockwise", M::Radial360, 0, 0.25f, true, 0.25f, {-50, -50}, {0, 0}},
    {"Radial360QuarterFromBottomCounterClockwise", M::Radial360, 0, 0.25f, false, 0.25f, {0, -50}, {50, 0}},
    {"Radial360EighthFromTop", M::Radial360, 2, 0.125f, true, 0.125f, {0, 0}, {50, 50}},
    {"Radial360Half", M::Radial360, 0, 0.5f, true, 0.5f, {-50, -50}, {0, 50}},
    {"Radial360Whole", M::Radial360, 1, 1, true, 1, {-50, -50}, {50, 50}},
    {"Radial180HalfFromBottom", M::Radial180, 0, 0.5f, true, 0.5f, {-50, -50}, {0, 50}},
    {"Radial90HalfFromBottomLeft", M::Radial90, 0, 0.5f, true, 0.5f, {-50, -50}, {50, 50}},
    {"Radial90Whole", M::Radial90, 3, 1, false, 1, {-50, -50}, {50, 50}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFill, ::testing::ValuesIn(kFillCases), [](const auto& info) { return info.param.name; });

TEST_F(ImageMesh, RawImageShowsItsUvRect) {
    auto* raw = Element("raw", {40, 20})->AddComponent<engine::RawImage>();
    // Given as x, y, width and height: u starts at 0.5 and ends at 0.5 + 0.5 = 1.
    raw->setUvRect({0.5f, 0, 0.5f, 1});
    raw->Rebuild();
    const auto& v = raw->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(v[2].uv0.x, 1);
    EXPECT_EQ(v[2].position, (engine::Vector3{20, 10, 0}));
}

}  // namespace
