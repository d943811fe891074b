/*
 * Checks the meshes and native sizes that Image produces for its mirrored, sliced, inverse sliced
 * and filled types. Make creates a sprite-backed image whose rectangle starts at (0, 0), and Build
 * switches its type and mirror, forces a rebuild and hands back the image's own mesh. Expected
 * values are worked out by hand from the image size, sprite size and borders. Because the returned
 * mesh belongs to the image, a test has to finish checking it before building the same image
 * again.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/services/Debug.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::Image;
using engine::Vector2;
using Mirror = Image::MirrorType;
using Type = Image::Type;

// One expected vertex: position and texture coordinates.
struct Vert {
    float x, y, u, v;
};

// The count is asserted first because the loop indexes the mesh by the expected list. A failed
// ASSERT leaves this helper but not the calling test, so the caller's later lines still run.
void ExpectVerts(const engine::VertexHelper& mesh, const std::vector<Vert>& want) {
    ASSERT_EQ(mesh.currentVertCount(), static_cast<int>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& got = mesh.vertices()[i];
        EXPECT_NEAR(got.position.x, want[i].x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(got.position.y, want[i].y, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(got.uv0.x, want[i].u, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(got.uv0.y, want[i].v, 1e-5f) << "vertex " << i;
    }
}

// Images whose rectangle runs from (0, 0) to their size, with a sprite that covers its whole
// texture (outer texture coordinates 0, 0, 1, 1) at one pixel per canvas unit.
class SpecialImage : public testsupport::CanvasTest {
protected:
    // One borderY serves both top and bottom, while left and right can differ. The pivot is moved
    // to the lower-left corner so that mesh positions start at 0 and can be read directly as
    // distances from the image's edges.
    Image* Make(Vector2 size, int spriteW, int spriteH, float borderLeft = 0, float borderRight = 0, float borderY = 0) {
        auto texture = std::make_shared<engine::Texture2D>("t", spriteW, spriteH, std::vector<std::uint8_t>{});
        // The sprite receives a raw pointer, so the fixture has to hold the texture for as long as
        // the image may use it.
        textures.push_back(texture);
        auto sprite = std::make_shared<engine::Sprite>(
            "s", texture.get(), engine::SpriteRect{0, 0, static_cast<std::uint32_t>(spriteW), static_cast<std::uint32_t>(spriteH)});
        sprite->borderLeft = borderLeft;
        sprite->borderRight = borderRight;
        sprite->borderTop = sprite->borderBottom = borderY;
        engine::GameObject* object = Element("image", size);
        dynamic_cast<engine::RectTransform*>(object->transform())->setPivot({0, 0});
        Image* image = object->AddComponent<Image>();
        image->setSprite(sprite);
        return image;
    }
    // The vertices are marked dirty explicitly, so a second call with the same type and mirror
    // still regenerates the mesh after something else, such as the fill amount, has changed.
    const engine::VertexHelper& Build(Image* image, Type type, Mirror mirror = Mirror::Horizontal) {
        image->setType(type);
        image->setMirrorType(mirror);
        image->SetVerticesDirty();
        image->Rebuild();
        return image->mesh();
    }
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

// The seam lies at half the width, x = 100, and u runs 0, 1, 0 across it. The two seam vertices
// are shared by both halves, which gives 6 vertices instead of 8, and the index order keeps the
// four triangles wound the same way.
TEST_F(SpecialImage, MirroredHorizontalRunsTheTextureThereAndBack) {
    const auto& mesh = Build(Make({200, 100}, 50, 50), Type::MirroredSimple, Mirror::Horizontal);
    ExpectVerts(mesh, {{0, 0, 0, 0}, {0, 100, 0, 1}, {100, 100, 1, 1}, {100, 0, 1, 0}, {200, 0, 0, 0}, {200, 100, 0, 1}});
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 2, 4, 3, 2, 5, 4}));
}

// Vertical mirroring puts the seam at y = 50 with v running 0, 1, 0. Quarter mirrors both axes, so
// four quads share a 3 by 3 grid of 9 vertices and need 24 indices.
TEST_F(SpecialImage, MirroredVerticalAndQuarter) {
    Image* image = Make({200, 100}, 50, 50);
    const auto& vertical = Build(image, Type::MirroredSimple, Mirror::Vertical);
    ExpectVerts(vertical, {{0, 0, 0, 0}, {0, 50, 0, 1}, {200, 50, 1, 1}, {200, 0, 1, 0}, {0, 100, 0, 0}, {200, 100, 1, 0}});
    EXPECT_EQ(vertical.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 2, 1, 4, 2, 4, 5}));

    const auto& quarter = Build(image, Type::MirroredSimple, Mirror::Quarter);
    ExpectVerts(quarter, {{0, 0, 0, 0},
                          {0, 50, 0, 1},
                          {100, 50, 1, 1},  // the sprite's top-right corner at the centre
                          {100, 0, 1, 0},
                          {200, 0, 0, 0},
                          {200, 50, 0, 1},
                          {200, 100, 0, 0},
                          {100, 100, 1, 0},
                          {0, 100, 0, 0}});
    EXPECT_EQ(quarter.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 2, 4, 3, 2, 5, 4, 6, 5, 2, 2, 7, 6, 7, 2, 1, 1, 8, 7}));
}

TEST_F(SpecialImage, MirrorTypeChangeMarksTheVerticesOnlyWhenItChanges) {
    Image* image = Make({200, 100}, 50, 50);
    Build(image, Type::MirroredSimple, Mirror::Horizontal);
    image->setMirrorType(Mirror::Horizontal);
    image->Rebuild();
    EXPECT_EQ(image->mesh().currentVertCount(), 6);
    // Unlike Build, this test does not mark the vertices dirty itself, so the step from 6 to 9
    // vertices shows that the setter does so when the value differs.
    image->setMirrorType(Mirror::Quarter);
    image->Rebuild();
    EXPECT_EQ(image->mesh().currentVertCount(), 9);
}

struct NativeCase {
    std::string name;
    Type type;
    Mirror mirror;
    // Expected rectangle after SetNativeSize, for a sprite of 64 x 32.
    Vector2 size;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const NativeCase& c, std::ostream* os) { *os << c.name; }


class SpecialImageNativeSize : public SpecialImage, public ::testing::WithParamInterface<NativeCase> {};

// The image starts at 10 x 10, so a matching size has to come from SetNativeSize. A mirrored axis
// needs room for two copies: Horizontal gives 64 * 2 = 128 by 32, and Quarter gives 128 by 64.
// MirroredSliced and Simple keep 64 x 32 even with Quarter set, since the doubling belongs to
// MirroredSimple.
TEST_P(SpecialImageNativeSize, DoublesAlongEachMirroredAxis) {
    Image* image = Make({10, 10}, 64, 32);
    image->setType(GetParam().type);
    image->setMirrorType(GetParam().mirror);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().width, GetParam().size.x);
    EXPECT_EQ(image->rectTransform()->rect().height, GetParam().size.y);
    EXPECT_EQ(image->preferredWidth(), 64);  // layout still asks for the sprite's own size
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialImageNativeSize,
                         ::testing::Values(NativeCase{"Horizontal", Type::MirroredSimple, Mirror::Horizontal, {128, 32}},
                                           NativeCase{"Vertical", Type::MirroredSimple, Mirror::Vertical, {64, 64}},
                                           NativeCase{"Quarter", Type::MirroredSimple, Mirror::Quarter, {128, 64}},
                                           NativeCase{"MirroredSliced", Type::MirroredSliced, Mirror::Quarter, {64, 32}},
                                           NativeCase{"Simple", Type::Simple, Mirror::Quarter, {64, 32}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SpecialImage, MirroredSlicedFarBorderMirrorsTheNearOne) {
    // Borders 20 left, 0 right on a 100-pixel sprite: the right border cell is 20 wide and shows
    // the left border reversed (inner left back to outer left).
    const auto& mesh = Build(Make({200, 100}, 100, 100, 20, 0, 0), Type::MirroredSliced, Mirror::Horizontal);
    // Nine cells of four vertices. The top and bottom borders are 0, yet their cells are still
    // emitted without height, so the index arithmetic below holds.
    ASSERT_EQ(mesh.currentVertCount(), 36);
    // Cells go column by column, bottom row first, so a cell starts at (column * 3 + row) * 4,
    // here (2 * 3 + 0) * 4 = 24. Within a cell the corners run lower left, upper left, upper
    // right, lower right, which makes +2 the far corner.
    const auto& right = mesh.vertices()[24];  // column 2, row 0
    const auto& rightFar = mesh.vertices()[26];
    EXPECT_FLOAT_EQ(right.position.x, 180);
    EXPECT_FLOAT_EQ(rightFar.position.x, 200);
    EXPECT_FLOAT_EQ(right.uv0.x, 0.2f);
    EXPECT_FLOAT_EQ(rightFar.uv0.x, 0);
    const auto& middle = mesh.vertices()[12];  // column 1 repeats the inner edge
    EXPECT_FLOAT_EQ(middle.uv0.x, 0.2f);
    EXPECT_FLOAT_EQ(mesh.vertices()[14].uv0.x, 0.2f);
}

// With no borders there is nothing to slice: the mirrored type yields the 6 vertices of a
// horizontally mirrored image and the inverse type a single quad.
TEST_F(SpecialImage, SlicedWithoutBorderFallsBackToTheSimpleForms) {
    Image* image = Make({200, 100}, 50, 50);
    EXPECT_EQ(Build(image, Type::MirroredSliced, Mirror::Horizontal).currentVertCount(), 6);
    EXPECT_EQ(Build(image, Type::InverseSliced).currentVertCount(), 4);
}

TEST_F(SpecialImage, InverseSlicedKeepsTheMiddleAtTheSpritesShare) {
    const auto& mesh = Build(Make({200, 200}, 100, 100, 20, 20, 20), Type::InverseSliced);
    ASSERT_EQ(mesh.currentVertCount(), 36);
    // Column 1, row 1 starts at (1 * 3 + 1) * 4 = 16. The cell spans 60 to 140 on both axes and
    // shows texture 0.2 to 0.8, which leaves 60 units on each side for borders that are 20 pixels
    // in the sprite.
    const auto& lo = mesh.vertices()[16];  // the middle cell's corners
    const auto& hi = mesh.vertices()[18];
    EXPECT_FLOAT_EQ(lo.position.x, 60);
    EXPECT_FLOAT_EQ(lo.position.y, 60);
    EXPECT_FLOAT_EQ(hi.position.x, 140);
    EXPECT_FLOAT_EQ(hi.position.y, 140);
    EXPECT_FLOAT_EQ(lo.uv0.x, 0.2f);
    EXPECT_FLOAT_EQ(hi.uv0.x, 0.8f);
}

// A width of 80 is below the sprite's 100 while the height of 200 is not, so one short axis is
// enough to trigger the fallback. The image then becomes one stretched quad, and Build plus the
// explicit rebuild give two warnings.
TEST_F(SpecialImage, InverseSlicedSmallerThanItsSpriteWarnsOnEveryRebuild) {
    std::vector<std::string> warnings;
    // The callback writes to a local vector, so it has to be removed before the test returns. A
    // failed check inside ExpectVerts leaves that helper alone, so the removal below is still
    // reached.
    const int hook = engine::Debug::AddLogMessageReceivedThreaded([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning) warnings.push_back(text);
    });
    Image* image = Make({80, 200}, 100, 100, 20, 20, 20);
    ExpectVerts(Build(image, Type::InverseSliced), {{0, 0, 0, 0}, {0, 200, 0, 1}, {80, 200, 1, 1}, {80, 0, 1, 0}});
    image->SetVerticesDirty();
    image->Rebuild();
    engine::Debug::RemoveLogMessageReceivedThreaded(hook);
    EXPECT_EQ(warnings, (std::vector<std::string>(2, "Inverse Sliced模式下 不能比原图尺寸小!")));
}

// Half of 200 units puts the cut at x = 100. The left column, 0 to 20, stays whole. The middle
// one, 20 to 180, keeps 80 of its 160 units, so its u ends at 0.2 + 0.6 * 0.5 = 0.5. The right
// column begins at 180, beyond the cut, and adds no vertices.
TEST_F(SpecialImage, SlicedFilledCutsTheColumnAtTheFill) {
    Image* image = Make({200, 100}, 100, 100, 20, 20, 20);
    image->setFillAmount(0.5f);
    const auto& mesh = Build(image, Type::SlicedFilled);
    ASSERT_EQ(mesh.currentVertCount(), 24);  // two columns of three cells; the right one skipped
    ExpectVerts(mesh, {
        {0, 0, 0, 0}, {0, 20, 0, 0.2f}, {20, 20, 0.2f, 0.2f}, {20, 0, 0.2f, 0},
        {0, 20, 0, 0.2f}, {0, 80, 0, 0.8f}, {20, 80, 0.2f, 0.8f}, {20, 20, 0.2f, 0.2f},
        {0, 80, 0, 0.8f}, {0, 100, 0, 1}, {20, 100, 0.2f, 1}, {20, 80, 0.2f, 0.8f},
        // the middle column: 80 of its 160 units, its texture 0.2 .. 0.8 cut at the same half
        {20, 0, 0.2f, 0}, {20, 20, 0.2f, 0.2f}, {100, 20, 0.5f, 0.2f}, {100, 0, 0.5f, 0},
        {20, 20, 0.2f, 0.2f}, {20, 80, 0.2f, 0.8f}, {100, 80, 0.5f, 0.8f}, {100, 20, 0.5f, 0.2f},
        {20, 80, 0.2f, 0.8f}, {20, 100, 0.2f, 1}, {100, 100, 0.5f, 1}, {100, 80, 0.5f, 0.8f},
    });
    // This fill would leave a strip 0.1 units wide; the mesh comes out empty instead.
    image->setFillAmount(0.0005f);
    EXPECT_EQ(Build(image, Type::SlicedFilled).currentVertCount(), 0);
}

// Vertex 2 is the upper-right corner of the first cell, so its x equals the width of the left
// border: 20 / 2 = 10 when the multiplier counts and 20 when it does not.
TEST_F(SpecialImage, SlicedFilledIgnoresTheMultiplierButSlicedHonoursIt) {
    Image* image = Make({200, 100}, 100, 100, 20, 20, 20);
    image->pixelsPerUnitMultiplier = 2;  // borders of 10 units for the sliced forms
    EXPECT_FLOAT_EQ(Build(image, Type::MirroredSliced).vertices()[2].position.x, 10);
    EXPECT_FLOAT_EQ(Build(image, Type::SlicedFilled).vertices()[2].position.x, 20);
}

TEST_F(SpecialImage, WithoutSpriteTheFurtherTypesDrawNothing) {
    Image* image = Make({200, 100}, 50, 50);
    image->setSprite(nullptr);
    // The type number is added to the failure text because the loop shares one expectation among
    // four types.
    for (Type type : {Type::SlicedFilled, Type::InverseSliced, Type::MirroredSimple, Type::MirroredSliced}) {
        EXPECT_EQ(Build(image, type).currentVertCount(), 0) << static_cast<int>(type);
    }
    EXPECT_EQ(Build(image, Type::Simple).currentVertCount(), 4);  // the kit's own plain rectangle
}

}  // namespace
