/*
 * Checks the shadow effect in two ways: directly on a vertex list, and through the mesh of a text
 * after a canvas update. The effect doubles vertices so that the shifted, tinted copy comes before
 * the plain one and is drawn behind it. Mesh changes show up after ForceUpdateCanvases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Shadow.h"
#include "engine/canvas/Text.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::Color32;
using engine::UIVertex;
using engine::Vector3;

class ShadowEffect : public testsupport::CanvasTest {
protected:
    engine::Text* MakeText(const std::string& content) {
        auto* text = Element("label", {100, 20})->AddComponent<engine::Text>();
        text->setFont(TableFont());
        text->fontSize = 10;
        text->setText(content);
        return text;
    }
};

TEST_F(ShadowEffect, ShadowStepMovesAndTintsTheRangeAndAppendsThePlainCopy) {
    auto* shadow = Element("fx", {10, 10})->AddComponent<engine::Shadow>();
    std::vector<UIVertex> verts(3);
    for (int i = 0; i < 3; ++i) {
        verts[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
        // The middle vertex gets a lower alpha, so the test can tell a multiplied alpha from a
        // copied one.
        verts[static_cast<size_t>(i)].color = {10, 20, 30, static_cast<std::uint8_t>(i == 1 ? 128 : 255)};
    }
    // The range 1 to 3 excludes its end, so two vertices are doubled and the list grows from 3 to
    // 5. Vertex 1 moves from (1, 0) to (3, -3).
    shadow->ApplyShadow(verts, Color32{0, 0, 0, 200}, 1, 3, 2, -3);
    ASSERT_EQ(verts.size(), 5u);
    EXPECT_EQ(verts[0].position, (Vector3{0, 0, 0}));  // outside the range
    EXPECT_EQ(verts[1].position, (Vector3{3, -3, 0}));
    EXPECT_EQ(verts[1].color, (Color32{0, 0, 0, 100}));  // 200 x 128 / 255
    EXPECT_EQ(verts[2].color, (Color32{0, 0, 0, 200}));
    EXPECT_EQ(verts[3].position, (Vector3{1, 0, 0}));  // the plain copies, in order
    EXPECT_EQ(verts[4].color, (Color32{10, 20, 30, 255}));
    shadow->setUseGraphicAlpha(false);
    std::vector<UIVertex> more(1);
    more[0].color.a = 10;
    shadow->ApplyShadow(more, Color32{1, 2, 3, 200}, 0, 1, 0, 0);
    // With the graphic's alpha ignored, the shadow keeps its own 200 although the vertex had 10.
    EXPECT_EQ(more[0].color, (Color32{1, 2, 3, 200}));
}

TEST_F(ShadowEffect, OnATextTheShadowCopyComesFirst) {
    engine::Text* text = MakeText("a");
    text->gameObject()->AddComponent<engine::Shadow>();
    engine::Canvas::ForceUpdateCanvases();
    const auto& v = text->mesh().vertices();
    // One glyph gives 6 vertices; the shadow's take 0 to 5 and the plain ones 6 to 11.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].position.x, v[6].position.x + 1);
    EXPECT_EQ(v[0].position.y, v[6].position.y - 1);
    EXPECT_EQ(v[0].color, (Color32{0, 0, 0, 128}));
    EXPECT_EQ(v[6].color, (Color32{255, 255, 255, 255}));
}

TEST_F(ShadowEffect, DistanceIsClampedAndAnUnchangedOneRebuildsNothing) {
    engine::Text* text = MakeText("a");
    auto* shadow = text->gameObject()->AddComponent<engine::Shadow>();
    engine::Canvas::ForceUpdateCanvases();
    shadow->setEffectDistance({700, -800});
    EXPECT_EQ(shadow->effectDistance(), (engine::Vector2{600, -600}));
    // Flushes the rebuild caused by the first change, so it is not counted against the second.
    engine::Canvas::ForceUpdateCanvases();
    const int built = text->rebuildCount();
    // Clamps to (600, -600) again, the distance already stored, so the text must not be rebuilt.
    shadow->setEffectDistance({650, -601});
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->rebuildCount(), built);
}

}  // namespace
