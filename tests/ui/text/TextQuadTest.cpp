/*
 * Tests pictures placed inside a text by <quad ...> tags. TextQuad reads the tags into nodes when
 * the text is built, blanks the glyphs standing in their place and answers presses and clicks on
 * them; TextImage then lays a child image over a node that names an atlas and a sprite. The
 * fixture packs a small atlas, so sprites arrive through the real loader, some frames after the
 * build. Nodes must therefore be read after a frame, and sprites after several. The last tests
 * call the tag parser and the same-line check without any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/canvas/Image.h"
#include "engine/scene/RectTransform.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/TextImage.h"
#include "ui/text/TextQuad.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

// Draws four glyphs: a, b, the quad and c. In the triangle stream the quad therefore holds
// vertices 12 to 17.
const std::string kCoin = "ab <quad size=40 width=2 height=1 name=coin atlas='ui/icons' sprite='coin'> c";

// A text with quads over a packed icon atlas "ui/icons" holding the sprite "coin".
class Quads : public texttest::PackedTextTest {
protected:
    void SetUp() override {
        texttest::PackedTextTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.File("src/icons.atlas", nlohmann::json{{"sprites", {"coin"}}}.dump());
        // Two by two pixels at four bytes each, so 16 bytes; a different length would not match
        // the width and height declared below.
        source.File("src/tex.rgba", std::string(16, '\xff'));
        source.Bundle({{"url", "ui/icons.bytes"},
                       {"assets",
                        {{{"file", "src/tex.rgba"}, {"type", "Texture2D"}, {"width", 2}, {"height", 2}},
                         {{"type", "Sprite"}, {"name", "coin"}, {"texture", "tex"}},
                         {{"file", "src/icons.atlas"}, {"type", "SpriteAtlas"}}}}});
        // Comes last, when the source files and the bundle description are complete.
        Install(source);
    }
    TextQuad* QuadText(const std::string& content, Vector2 size = {300, 60}, int fontSize = 10) {
        engine::Text* text = MakeText(content, size);
        // MakeText has already set size 10, so a different size has to be assigned after it.
        text->fontSize = fontSize;
        quads = text->gameObject()->AddComponent<TextQuad>();
        // Presses and clicks go into one list, so a test can check their order as well as their
        // number.
        quads->OnClick = [this](const std::string& name) { seen.push_back("click " + name); };
        quads->OnPress = [this](bool pressed, const std::string& name) {
            seen.push_back((pressed ? "down " : "up ") + name);
        };
        return quads;
    }
    std::vector<engine::UIVertex> Stream() const {
        std::vector<engine::UIVertex> stream;
        // Reads the text of the latest QuadText call, since quads is replaced by each call.
        quads->gameObject()->GetComponent<engine::Text>()->mesh().GetUIVertexStream(stream);
        return stream;
    }

    TextQuad* quads = nullptr;
    Strings seen;
};

TEST_F(Quads, AQuadTagIsRecordedBlankedShownAndAnswersTapsAndPresses) {
    QuadText(kCoin);
    auto* images = quads->gameObject()->AddComponent<TextImage>();
    Frames(1);
    ASSERT_EQ(quads->QuadNodes().size(), 1u);
    const QuadNode& node = quads->QuadNodes()[0];
    // Two drawn glyphs before the quad, at six stream vertices each; the blank is not counted.
    EXPECT_EQ(node.vertexIndex, 12);
    EXPECT_EQ(node.size, 40);
    // Width is size times width over height, 40 * 2 / 1.
    EXPECT_EQ(node.pixel_width, 80);
    EXPECT_EQ(node.pixel_height, 40);
    EXPECT_EQ(node.name, "coin");
    // GetVal returns the value as written, quotes included.
    EXPECT_EQ(*node.GetVal("atlas"), "'ui/icons'");
    // "ab " is 25 wide from the left edge (-150); the 40-high quad sets the line's top at 30.
    EXPECT_FLOAT_EQ(node.x, -125);
    EXPECT_FLOAT_EQ(node.y, 30);
    const auto stream = Stream();
    ASSERT_EQ(stream.size(), 24u);
    // A zero texture coordinate on all six vertices collapses the glyph's picture to one point,
    // while its place in the line is kept for the image.
    for (size_t i = 12; i < 18; ++i) EXPECT_EQ(stream[i].uv0, (engine::Vector4{})) << "vertex " << i;
    EXPECT_EQ(stream[18].uv0, (engine::Vector4{0, 1, 0, 0}));  // "c" keeps its glyph

    // The sprite is loaded over several frames, so this waits until it arrives and gives up after
    // 20. The checks on size and image come first in the condition because the node or its image
    // may not exist yet.
    for (int i = 0; i < 20 && !(images->m_TextImageNodes.size() == 1 && images->m_TextImageNodes[0].image &&
                                images->m_TextImageNodes[0].image->sprite());
         ++i)
        Frames(1);
    ASSERT_EQ(images->m_TextImageNodes.size(), 1u);
    engine::Image* image = images->m_TextImageNodes[0].image.get();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), "coin");
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->gameObject()->name(), "coin");
    EXPECT_EQ(image->transform()->parent(), quads->transform());
    const auto* rect = dynamic_cast<engine::RectTransform*>(image->transform());
    EXPECT_EQ(rect->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(rect->anchorMin(), (Vector2{0.5f, 0.5f}));
    // The pivot is the top left corner and the anchors are the parent's centre, so this is that
    // corner in the text's own coordinates. It has the node's x, but lies 6 below the node's y of
    // 30.
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-125, 24}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{80, 40}));

    touches.Tap(Screen({-130, 10}));   // left of the quad
    // The node spans y 30 to -10, so -15 misses it, although the image, which reaches down to -16,
    // is drawn there. Taps are tested against the node and not the image.
    touches.Tap(Screen({-100, -15}));  // below it
    EXPECT_EQ(seen, Strings{});
    touches.Tap(Screen({-100, 10}));
    EXPECT_EQ(seen, (Strings{"down coin", "up coin", "click coin"}));
}

// Of the two font sizes, 30 is smaller than the quad's 40 and lowers the line by 4, while 40
// equals it and changes nothing. The node must move with its glyphs, or taps and the image would
// stay at the old height.
TEST_F(Quads, FixedLineSpacingLowersTheLineOfAQuadLargerThanTheFont) {
    for (int fontSize : {30, 40}) {
        SCOPED_TRACE(fontSize);
        QuadText(kCoin + "\nd", {400, 200}, fontSize);
        Frames(1);
        const auto before = Stream();
        const float nodeY = quads->QuadNodes()[0].y;
        quads->FixedLineSpacing = true;
        // Assigning FixedLineSpacing does not itself ask for a rebuild here, so the text is marked
        // by hand.
        quads->gameObject()->GetComponent<engine::Text>()->SetVerticesDirty();
        Frames(1);
        const auto after = Stream();
        ASSERT_EQ(after.size(), before.size());
        const float drop = fontSize == 30 ? 4 : 0;
        // The first line has four glyphs, vertices 0 to 23; "d" on the second line follows as 24
        // to 29 and must not move.
        for (size_t i = 0; i < 24; ++i)
            EXPECT_FLOAT_EQ(before[i].position.y - after[i].position.y, drop) << "vertex " << i;
        for (size_t i = 24; i < 30; ++i) EXPECT_FLOAT_EQ(after[i].position.y, before[i].position.y) << "the next line";
        EXPECT_FLOAT_EQ(nodeY - quads->QuadNodes()[0].y, drop);
        engine::Object::Destroy(quads->gameObject());
    }
}

TEST_F(Quads, OnlyQuadsNamingASpriteTakeImagesInOrder) {
    QuadText("<quad size=10 name=a> x <quad size=10 name=b atlas='ui/icons' sprite='coin'>");
    auto* images = quads->gameObject()->AddComponent<TextImage>();
    Frames(2);
    ASSERT_EQ(quads->QuadNodes().size(), 2u);
    // The first quad names no sprite and gets no image, so image 0 belongs to quad 1. The two
    // lists cannot be matched by index.
    ASSERT_EQ(images->m_TextImageNodes.size(), 1u);
    EXPECT_EQ(images->m_TextImageNodes[0].quadNode.name, "b");
    EXPECT_EQ(images->m_TextImageNodes[0].image->gameObject()->name(), "b");
    // A rebuild without sprites switches the image off and keeps it for later.
    quads->gameObject()->GetComponent<engine::Text>()->setText("<quad size=10 name=a>");
    Frames(2);
    ASSERT_EQ(images->m_TextImageNodes.size(), 1u);
    EXPECT_FALSE(images->m_TextImageNodes[0].image->enabled());
}

// The refused names hold a step to the parent folder, a leading slash, a percent sign and a
// backslash. The node is still made, but its image stays off and without a sprite.
TEST_F(Quads, PicturesWhoseNamesAreNotPlainRelativeNamesAreRefused) {
    const Strings tags = {"atlas='../secret' sprite='coin'", "atlas='/data/icons' sprite='coin'",
                          "atlas='ui/icons' sprite='co%in'", "atlas='ui\\icons' sprite='coin'"};
    for (const std::string& tag : tags) {
        SCOPED_TRACE(tag);
        testsupport::EngineLogCapture log;
        QuadText("<quad size=10 name=q " + tag + ">");
        auto* images = quads->gameObject()->AddComponent<TextImage>();
        Frames(3);
        ASSERT_EQ(images->m_TextImageNodes.size(), 1u);
        EXPECT_FALSE(images->m_TextImageNodes[0].image->enabled());
        EXPECT_EQ(images->m_TextImageNodes[0].image->sprite(), nullptr);
        // Three frames have passed, so this also shows that the warning is not repeated every
        // frame.
        EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
        engine::Object::Destroy(quads->gameObject());
    }
}

// The line break, blank and tab draw nothing, so the quad follows one glyph and starts at 6. In a
// box 10 high the second line is not drawn: the mesh ends after "a", and a node would point past
// its end.
TEST_F(Quads, GlyphsAreCountedAsDrawnAndACutOffQuadHasNoNode) {
    QuadText("a\n \t<quad size=10 name=q>");
    Frames(1);
    ASSERT_EQ(quads->QuadNodes().size(), 1u);
    EXPECT_EQ(quads->QuadNodes()[0].vertexIndex, 6);
    engine::Object::Destroy(quads->gameObject());
    QuadText("a\n<quad size=10 name=q>", {300, 10});  // the second line does not fit
    Frames(1);
    EXPECT_EQ(quads->QuadNodes().size(), 0u);
    EXPECT_EQ(Stream().size(), 6u);
}

// The character takes four bytes in the string but draws one glyph, so counting bytes or UTF-16
// units would put the quad too far on.
TEST_F(Quads, ASurrogatePairBeforeAQuadIsOneGlyph) {
    QuadText("\xF0\x9F\x98\x80<quad size=10 name=q>");
    Frames(1);
    ASSERT_EQ(quads->QuadNodes().size(), 1u);
    EXPECT_EQ(quads->QuadNodes()[0].vertexIndex, 6);
}

TEST_F(Quads, OtherButtonsAndReleasesWithoutAPressDoNothing) {
    QuadText(kCoin);
    Frames(1);
    engine::PointerEventData data(eventSystem);
    data.position = Screen({-100, 10});
    data.button = engine::InputButton::Right;
    quads->OnPointerDown(data);
    quads->OnPointerClick(data);
    data.button = engine::InputButton::Left;
    // The right button's press was ignored, so this left release has no press to end and reports
    // nothing.
    quads->OnPointerUp(data);
    EXPECT_EQ(seen, Strings{});
    // The position does lie on the quad, so the silence above is due to the button and the missing
    // press, not to a miss.
    EXPECT_NE(quads->GetClickNode(data), nullptr);
}

// size, width and height are the numbers as read from the tag; the pixel values are worked out
// from them.
struct TagCase {
    const char* name;
    const char* tag;
    int size, width, height, pixelWidth, pixelHeight;
    const char* quadName;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class QuadTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(QuadTags, ReadTheirAttributes) {
    const TagCase& c = GetParam();
    QuadNode node;
    node.Init("<quad name=stale size=99>", 0, {});  // a reused node forgets what it held
    node.Init(c.tag, 18, {3, 4});
    EXPECT_EQ(node.vertexIndex, 18);
    EXPECT_EQ(node.x, 3);
    EXPECT_EQ(node.size, c.size);
    EXPECT_EQ(node.width, c.width);
    EXPECT_EQ(node.height, c.height);
    EXPECT_EQ(node.pixel_width, c.pixelWidth);
    EXPECT_EQ(node.pixel_height, c.pixelHeight);
    EXPECT_EQ(node.name, c.quadName);
}

// Pixel width is size * width / height and pixel height is size, so 30, 3 and 2 give 45 by 30. A
// height of 0, or one that is no number, stays 0 in the node but divides as 1. The huge case
// multiplies to 4 * 10^18, past the range of int, and is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Tags, QuadTags,
    ::testing::Values(TagCase{"Example", "<quad size=40 width=2 height=1 name=coin>", 40, 2, 1, 80, 40, "coin"},
                      TagCase{"WidthOverHeight", "<quad size=30 width=3 height=2>", 30, 3, 2, 45, 30, ""},
                      TagCase{"NoAttributesKeepDefaults", "<quad >", 1, 1, 1, 1, 1, ""},
                      TagCase{"ZeroHeightCountsAsOne", "<quad size=10 width=2 height=0>", 10, 2, 0, 20, 10, ""},
                      TagCase{"HeightNotANumberReadsZero", "<quad size=10 width=2 height=tall>", 10, 2, 0, 20, 10, ""},
                      TagCase{"LaterKeyWinsAndBarePartsAreIgnored", "<quad size=5 flag size=8 name=a name=b>", 8, 1, 1,
                              8, 8, "b"},
                      TagCase{"HugeSizesDoNotOverflow", "<quad size=2000000000 width=2000000000>", 2000000000,
                              2000000000, 1, 2147483647, 2000000000, ""}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

// The bottoms are y minus size and differ by 5 here. A limit of 6 accepts that and a limit of 5
// does not, so the difference must be strictly smaller than the limit.
TEST(QuadLines, SameLineComparesTheQuadsBottoms) {
    QuadNode a, b;
    a.y = 30;
    a.size = 40;
    b.y = 20;
    b.size = 25;
    EXPECT_TRUE(TextQuad::IsSameLine(a, b, 6));  // bottoms -10 and -5
    EXPECT_FALSE(TextQuad::IsSameLine(a, b, 5));
}

}  // namespace
