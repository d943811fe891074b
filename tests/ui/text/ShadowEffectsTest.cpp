/*
 * Covers the effects that alter a text's mesh after its glyphs are laid out: outlines and bold add
 * shifted copies, UIShadow stretches the triangles in place and passes values to its shader, and
 * ModifyUV1 fills a texture channel. Most tests add an effect to a small text, run a frame and
 * read the mesh back as a triangle stream of six vertices per glyph. Copies lie in that stream as
 * equal blocks, so their order and offsets can be read by index. Other tests watch the rebuild
 * counter, the life of UIShadow's material and the reuse of pooled lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/ListPool.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/BoldText.h"
#include "ui/text/ModifyUV1.h"
#include "ui/text/Outline8.h"
#include "ui/text/ShadowOutline8.h"
#include "ui/text/UIShadow.h"

namespace {

using engine::Color32;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

class TextEffects : public texttest::TextTest {
protected:
    // The glyph "a" at the top left of a 100 x 20 text: x -50..-40, y 10..0, as a triangle stream.
    engine::Text* Glyph() { return MakeText("a", {100, 20}); }
    // Reads the mesh as triangles, so a glyph takes six entries here and not the four of its quad.
    // The list is a copy and outlives later rebuilds.
    static std::vector<UIVertex> Stream(engine::Text& text) {
        std::vector<UIVertex> stream;
        text.mesh().GetUIVertexStream(stream);
        return stream;
    }
    // Vertex i of copy k, relative to the same vertex of the plain glyphs at the end.
    static Vector2 OffsetOf(const std::vector<UIVertex>& stream, size_t copyIndex, size_t i, size_t perCopy) {
        // perCopy must be the stream size of the text without the effect. The last block of that
        // size is taken as the plain glyphs, so this suits effects that put their copies in front,
        // not BoldText.
        const Vector3 shadow = stream[copyIndex * perCopy + i].position;
        const Vector3 plain = stream[stream.size() - perCopy + i].position;
        return {shadow.x - plain.x, shadow.y - plain.y};
    }
};

TEST_F(TextEffects, UIShadowGrowsEachTriangleOutwardAndHandsTheShaderItsChannels) {
    engine::Text* text = Glyph();
    auto* shadow = text->gameObject()->AddComponent<UIShadow>();
    shadow->ShadowColor = {0.5f, 0.25f, 0, 1};
    Frames(1);
    const std::vector<UIVertex> stream = Stream(*text);
    // Still six vertices: the shadow reshapes the glyph's own triangles and adds no copies.
    ASSERT_EQ(stream.size(), 6u);
    // Triangle 0-1-2 is top left, top right, bottom right: right of its centre moves right,
    // below it moves down, and the texture coordinates grow by a tenth of the glyph per unit.
    EXPECT_EQ(stream[0].position, (Vector3{-50, 10, 0}));
    EXPECT_EQ(stream[1].position, (Vector3{-39, 10, 0}));
    EXPECT_EQ(stream[2].position, (Vector3{-39, -1, 0}));
    // One unit on a glyph 10 wide is 0.1 of its texture, so the right edge goes from 1 to 1.1 and
    // the bottom from 0 to -0.1.
    EXPECT_EQ(stream[1].uv0, (Vector4{1.1f, 1, 0, 0}));
    EXPECT_EQ(stream[2].uv0, (Vector4{1.1f, -0.1f, 0, 0}));
    EXPECT_EQ(stream[4].position, (Vector3{-50, -1, 0}));  // the second triangle's bottom left
    for (const UIVertex& v : stream) {
        // These three channels hold the same value on every vertex. uv1 stays at 0 and 1 although
        // uv0 has grown past that range, and uv2 repeats ShadowColor.
        EXPECT_EQ(v.uv1, (Vector4{0, 0, 1, 1}));
        EXPECT_EQ(v.uv2, (Vector4{0.5f, 0.25f, 0, 1}));
        EXPECT_EQ(v.uv3, (Vector4{1, -1, 0, 0}));
    }
}

TEST_F(TextEffects, UIShadowMakesItsMaterialOnceAndFreesItWithItself) {
    engine::Text* text = Glyph();
    auto* shadow = text->gameObject()->AddComponent<UIShadow>();
    shadow->ShadowWidth = 3;
    Frames(1);
    // Holding the shared pointer keeps the object readable after the effect is destroyed, so
    // IsDestroyed can be asked at the end.
    const std::shared_ptr<engine::Material> material = shadow->material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(text->material(), material);
    EXPECT_EQ(material->name(), "UI/UIShadow");
    EXPECT_FLOAT_EQ(material->floats.at("_ShadowWidth"), 3);
    const int channels =
        engine::ShaderChannels::TexCoord1 | engine::ShaderChannels::TexCoord2 | engine::ShaderChannels::TexCoord3;
    // The canvas must pass on the three extra texture channels, or the values written into the
    // vertices would not reach the shader. The mask ignores channels switched on for other
    // reasons.
    EXPECT_EQ(canvas->additionalShaderChannels & channels, channels);
    shadow->ShadowWidth = 5;
    // Carries the newly assigned width into the material that already exists. The first width
    // needed no such call because it was set before the first frame.
    shadow->_Refresh();
    Frames(2);
    EXPECT_EQ(shadow->material(), material);
    EXPECT_FLOAT_EQ(material->floats.at("_ShadowWidth"), 5);
    engine::Object::Destroy(shadow);
    EXPECT_TRUE(material->IsDestroyed());
    // With the effect gone the text falls back to the default material and does not keep the
    // destroyed one.
    EXPECT_EQ(text->material(), engine::Text::DefaultTextMaterial());
}

TEST_F(TextEffects, UIShadowOnADegenerateGlyphStaysFinite) {
    auto* shadow = Element("fx", {10, 10})->AddComponent<UIShadow>();
    engine::VertexHelper mesh;
    UIVertex point;
    point.position = {3, 3, 0};
    // All three corners share one point, so the triangle has no width, height or edge length.
    // Dividing by one of these without a check would give infinity or not-a-number.
    std::vector<UIVertex> stream(3, point);
    mesh.AddUIVertexTriangleStream(stream);
    shadow->ModifyMesh(mesh);
    for (const UIVertex& v : mesh.vertices()) {
        EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y));
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

// Two corners on one point: the vertices that move along the edge of no length keep finite
// texture coordinates.
TEST_F(TextEffects, UIShadowOnAGlyphWithAZeroLengthEdgeStaysFinite) {
    auto* shadow = Element("fx", {10, 10})->AddComponent<UIShadow>();
    engine::VertexHelper mesh;
    // Corners 0 and 1 both stay at the origin; only corner 2 is moved away, so the triangle has an
    // extent but one edge of length zero.
    std::vector<UIVertex> stream(3);
    stream[2].position = {4, 4, 0};
    stream[2].uv0 = {1, 1, 0, 0};
    mesh.AddUIVertexTriangleStream(stream);
    shadow->ModifyMesh(mesh);
    ASSERT_EQ(mesh.vertices().size(), 3u);
    for (const UIVertex& v : mesh.vertices()) {
        EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y));
    }
    EXPECT_FLOAT_EQ(mesh.vertices()[0].position.y, -1);  // moved along the edge of no length
}

TEST_F(TextEffects, ShadowOutline8LaysNineCopiesInItsOrderUnderTheGlyphs) {
    engine::Text* text = Glyph();
    auto* outline = text->gameObject()->AddComponent<ShadowOutline8>();
    outline->setEffectDistance({2, 3});
    outline->setEffectDistance2({5, -7});
    outline->setEffectColor({1, 0, 0, 1});
    Frames(1);
    const std::vector<UIVertex> stream = Stream(*text);
    ASSERT_EQ(stream.size(), 60u);  // ten times the six of the glyph
    // The first distance gives its four sign combinations, then up, down, left and right; the
    // second distance gives one more copy, used as it stands. Earlier copies are drawn beneath
    // later ones, and the glyph comes last on top.
    const std::vector<Vector2> expected = {{2, 3},  {2, -3}, {-2, 3}, {-2, -3}, {0, 3},
                                           {0, -3}, {-2, 0}, {2, 0},  {5, -7}};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(OffsetOf(stream, k, 0, 6), expected[k]) << "copy " << k;
        EXPECT_EQ(stream[k * 6].color, (Color32{255, 0, 0, 255})) << "copy " << k;
    }
    EXPECT_EQ(stream[54].color, (Color32{255, 255, 255, 255}));
}

TEST_F(TextEffects, SecondDistanceIsClampedAndAnUnchangedOneRebuildsNothing) {
    engine::Text* text = Glyph();
    auto* outline = text->gameObject()->AddComponent<ShadowOutline8>();
    outline->setEffectDistance2({700, -800});
    // Each component is limited to 600 either way, with its sign kept.
    EXPECT_EQ(outline->effectDistance2(), (Vector2{600, -600}));
    Frames(1);
    const int built = text->rebuildCount();
    // Passes the clamped value, which equals what is stored. The count was read after a frame, so
    // no rebuild from the earlier setter is still pending.
    outline->setEffectDistance2({600, -600});
    Frames(1);
    EXPECT_EQ(text->rebuildCount(), built);
}

TEST_F(TextEffects, Outline8DrawsEightCopiesThenTheGlyphsInTheirOwnColours) {
    engine::Text* text = Glyph();
    text->setColor({0, 1, 0, 0.5f});
    auto* outline = text->gameObject()->AddComponent<Outline8>();
    outline->setEffectColor({0, 0, 1, 1});
    Frames(1);
    const std::vector<UIVertex> stream = Stream(*text);
    ASSERT_EQ(stream.size(), 54u);
    // The distance is not set here, so these offsets show the default of (1, -1): the sign
    // combinations first, then the vertical and horizontal moves.
    const std::vector<Vector2> expected = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(OffsetOf(stream, k, 2, 6), expected[k]) << "copy " << k;
        // The colour comes from the effect and the opacity from both: 1 times the text's 0.5,
        // stored as 128 of 255.
        EXPECT_EQ(stream[k * 6 + 2].color, (Color32{0, 0, 255, 128})) << "copy " << k;  // times the text's alpha
    }
    EXPECT_EQ(stream[48].position, (Vector3{-50, 10, 0}));
    EXPECT_EQ(stream[48].color, (Color32{0, 255, 0, 128}));
}

// The first 12 vertices are the reference here, and the copies follow them: a quarter unit left, a
// quarter right and a quarter down.
TEST_F(TextEffects, BoldTextAddsThreeShiftedCopies) {
    engine::Text* text = MakeText("ab", {100, 20});
    text->gameObject()->AddComponent<BoldText>();
    Frames(1);
    const std::vector<UIVertex> stream = Stream(*text);
    ASSERT_EQ(stream.size(), 48u);  // two glyphs: 12 stream vertices, four times
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(stream[12 + i].position.x, stream[i].position.x - 0.25f);
        EXPECT_FLOAT_EQ(stream[24 + i].position.x, stream[i].position.x + 0.25f);
        EXPECT_FLOAT_EQ(stream[36 + i].position.y, stream[i].position.y - 0.25f);
        EXPECT_FLOAT_EQ(stream[36 + i].position.x, stream[i].position.x);
    }
}

TEST_F(TextEffects, ModifyUV1WritesItsVectorAndRebuildsItsTargetOnChange) {
    engine::Text* text = Glyph();
    auto* modify = text->gameObject()->AddComponent<ModifyUV1>();
    modify->uv1 = {1, 2, 3, 4};
    Frames(1);
    EXPECT_EQ(modify->target.get(), text);  // found at start
    for (const UIVertex& v : text->mesh().vertices()) EXPECT_EQ(v.uv1, (Vector4{1, 2, 3, 4}));
    // Counted after the first build, so the setter alone must account for exactly one more.
    const int built = text->rebuildCount();
    modify->setUv1W(9);
    Frames(1);
    EXPECT_EQ(text->rebuildCount(), built + 1);
    EXPECT_EQ(text->mesh().vertices()[3].uv1, (Vector4{1, 2, 3, 9}));
}

TEST_F(TextEffects, ARebuildWithTheEffectsAllocatesNothingOnceWarm) {
    // The pooled scratch lists come back to the pool: the same list serves every rebuild.
    engine::Text* text = MakeText("abc def", {200, 20});
    text->gameObject()->AddComponent<Outline8>();
    text->gameObject()->AddComponent<BoldText>();
    Frames(2);
    // Takes a list out to note where its storage lies, then gives it back so that the rebuild can
    // pick it up. A list that was not returned, or that had to grow, would show a different
    // address afterwards.
    auto first = engine::ListPool<UIVertex>::Get();
    const UIVertex* storage = first->data();
    engine::ListPool<UIVertex>::Release(std::move(first));
    Rebuilt(*text);
    auto again = engine::ListPool<UIVertex>::Get();
    EXPECT_EQ(again->data(), storage);
    // The outline runs first and makes nine blocks of the 36 glyph vertices, then bold multiplies
    // them by four: 1296 in all. The blank draws nothing and is not counted.
    EXPECT_GE(again->capacity(), 6u * 6 * 9 * 4);  // six glyphs, nine outline copies, four bold ones
    engine::ListPool<UIVertex>::Release(std::move(again));
}

}  // namespace
