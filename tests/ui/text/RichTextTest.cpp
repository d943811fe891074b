/*
 * Exercises texts with inline markup: icons written as [img=name] in TextPro, and tappable links
 * written as <a href=target> in HyperlinkText and TextPro. A rebuild turns an icon tag into one
 * placeholder quad, whose second texture channel carries the icon's atlas square, and records
 * links as vertex ranges with boxes that taps are tested against. Icon squares come from a table
 * that the texts share and that the first text to build supplies, so the fixture clears it around
 * each test. The asset behind that table, a list looked up by name, is tested by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/LayoutUtility.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/HyperlinkText.h"
#include "ui/text/TextPro.h"

namespace {

using engine::Vector4;
using Strings = std::vector<std::string>;

// gold sits at (100, 200) with side 64, so its inset is exactly 1.
std::shared_ptr<IconInfoAsset> Icons() {
    auto icons = std::make_shared<IconInfoAsset>("icons");
    icons->AddIconInfo({"gold", 100, 200, 64});
    // gem lies at the atlas origin, so its first corner differs from a zero vector by the inset
    // alone. IconQuads depends on that difference to find it.
    icons->AddIconInfo({"gem", 0, 0, 32});
    return icons;
}

// Clears the shared icon table both before and after a test. Without that, the table of whichever
// test built a text first would stay in force, and the icons given to later texts would be
// ignored.
class RichText : public texttest::TextTest {
protected:
    void SetUp() override {
        texttest::TextTest::SetUp();
        TextPro::ForgetIconTableForTests();
    }
    void TearDown() override {
        TextPro::ForgetIconTableForTests();
        texttest::TextTest::TearDown();
    }
    TextPro* Pro(const std::string& text, engine::Vector2 size = {300, 40}) {
        TextPro* pro = MakeText<TextPro>(text, size);
        // Set before the first rebuild, because building the text is what publishes these icons as
        // the shared table.
        pro->m_IconInfo = Icons();
        return pro;
    }
    // The quads whose second channel carries an atlas square.
    static std::vector<int> IconQuads(const std::vector<engine::UIVertex>& verts) {
        std::vector<int> quads;
        // Written as i + 3 < size so that an empty list ends the loop at once; size - 3 would wrap
        // round, being unsigned.
        for (size_t i = 0; i + 3 < verts.size(); i += 4) {
            // The first vertex stands for its whole quad, and i / 4 turns the vertex index into
            // the quad's place in drawing order.
            if (!(verts[i].uv1 == Vector4{})) quads.push_back(static_cast<int>(i / 4));
        }
        return quads;
    }
};

// quads is the number of quads drawn, placeholders included; iconQuads lists the places of those
// that must carry an atlas square, counted from 0.
struct IconCase {
    const char* name;
    const char* text;
    bool richText;
    int quads;
    std::vector<int> iconQuads;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class IconPlacement : public RichText, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconPlacement, MarksTheQuadsOfKnownIcons) {
    const IconCase& c = GetParam();
    TextPro* pro = Pro(c.text);
    pro->supportRichText = c.richText;
    const auto& verts = Rebuilt(*pro);
    EXPECT_EQ(static_cast<int>(verts.size()) / 4, c.quads);
    EXPECT_EQ(IconQuads(verts), c.iconQuads);
}

// A place counts drawn glyphs, not characters. "[img=none] x [img=gold]" draws a placeholder, the
// x and a second placeholder, so gold is quad 2 although its name comes after two blanks. With
// rich text off the tag still shrinks to one placeholder, giving 2 quads, but no quad is marked.
INSTANTIATE_TEST_SUITE_P(
    Texts, IconPlacement,
    ::testing::Values(IconCase{"BetweenLetters", "a[img=gold]b", true, 3, {1}},
                      IconCase{"UnknownNameStaysAGlyphButShifts", "[img=none] x [img=gold]", true, 3, {2}},
                      IconCase{"BlanksTabsAndLineBreaksShiftNothing", "a \t\n [img=gold]", true, 2, {1}},
                      IconCase{"TagsShiftNothing", "<color=#ff0000>a</color><b>b</b>[img=gem]", true, 3, {2}},
                      IconCase{"SurrogatePairIsOneCharacter", "\xF0\x9F\x98\x80[img=gold]", true, 2, {1}},
                      IconCase{"TwoIcons", "[img=gem][img=gold]c", true, 3, {0, 1}},
                      IconCase{"RichTextOffMapsNoIcon", "a[img=gold]", false, 2, {}}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

TEST_F(RichText, IconQuadIsReshapedAroundItsCentreAndTaggedWithItsInsetSquare) {
    // The placeholder 20 wide and 24 high: the table is 12 units at size 12, drawn at 24.
    engine::FontTable table;
    table.size = 12;
    table.lineHeight = 12;
    table.ascent = 10;
    table.defaultAdvance = 12;
    // The placeholder character gets its own advance of 10, apart from the default 12, so the
    // width measured below shows which glyph was laid out: 10 * 24 / 12 = 20.
    table.advances = {{U'\u5B74', 10}};
    TextPro* pro = Pro("[img=gold]");
    pro->setFont(std::make_shared<engine::Font>("wide", table));
    pro->fontSize = 24;
    const auto& verts = Rebuilt(*pro);
    ASSERT_EQ(verts.size(), 4u);
    const float centre = (verts[0].position.y + verts[2].position.y) / 2;
    EXPECT_FLOAT_EQ(verts[1].position.x - verts[0].position.x, 20);
    // The quad grows from 24 to 28 high around an unmoved centre of 8, so it runs from 22 down to
    // -6.
    EXPECT_FLOAT_EQ(verts[0].position.y - verts[3].position.y, 28);
    EXPECT_FLOAT_EQ(verts[1].position.y - verts[2].position.y, 28);
    EXPECT_FLOAT_EQ(centre, 8);  // the glyph spans 20 to -4 before the reshape
    // The square starts at 100 + 1 and 200 + 1 and ends at 100 + 64 - 1 and 200 + 64 - 1. The
    // corners go top left, top right, bottom right, bottom left, with the smaller y at the top.
    EXPECT_EQ(verts[0].uv1, (Vector4{101, 201, 0, 0}));
    EXPECT_EQ(verts[1].uv1, (Vector4{163, 201, 0, 0}));
    EXPECT_EQ(verts[2].uv1, (Vector4{163, 263, 0, 0}));
    EXPECT_EQ(verts[3].uv1, (Vector4{101, 263, 0, 0}));
}

TEST_F(RichText, TheFirstTextToBuildGivesTheTableToAll) {
    TextPro* first = Pro("[img=gold]");
    TextPro* second = MakeText<TextPro>("[img=gold][img=coin]", {300, 40}, {0, 50}, "second");
    auto own = std::make_shared<IconInfoAsset>("own");
    own->AddIconInfo({"coin", 1, 1, 8});
    second->m_IconInfo = own;
    // Assigning m_IconInfo publishes nothing; the table stays null until a text is built.
    EXPECT_EQ(TextPro::iconTable(), nullptr);
    EXPECT_EQ(IconQuads(Rebuilt(*first)), std::vector<int>{0});
    EXPECT_EQ(IconQuads(Rebuilt(*second)), std::vector<int>{0});  // coin is not in the first's table
    ASSERT_NE(TextPro::iconTable(), nullptr);
    EXPECT_EQ(TextPro::iconTable()->size(), 2u);
}

// The text becomes four characters of 10 units each, hence 40. Measuring the raw markup would give
// a far wider text.
TEST_F(RichText, IconMarkupCountsAsOnePlaceholderForLayoutAndText) {
    TextPro* pro = Pro("ab[img=gold]c");
    EXPECT_EQ(pro->iconText(), "ab\u5B74c");
    EXPECT_FLOAT_EQ(pro->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*pro->rectTransform(), 0), 40);
    canvas->scaleFactor = 2;
    EXPECT_FLOAT_EQ(pro->preferredWidth(), 40);  // pixels per unit divide out
}

// ResetIconInfo changes an existing entry and returns false for an unknown name, while
// AddOrUpdateIconInfo appends in that case. An update keeps the entry's place, so gold is still at
// index 0 after its last change. An index outside the list gives null.
TEST(IconInfoAssetList, UpdatesByNameAndGuardsItsIndex) {
    IconInfoAsset asset;
    asset.AddIconInfo({"gold", 1, 2, 3});
    EXPECT_FALSE(asset.ResetIconInfo({"gem", 9, 9, 9}));
    EXPECT_TRUE(asset.ResetIconInfo({"gold", 4, 5, 6}));
    asset.AddOrUpdateIconInfo({"gem", 7, 8, 9});
    asset.AddOrUpdateIconInfo({"gold", 0, 0, 1});
    ASSERT_EQ(asset.GetCount(), 2);
    EXPECT_FLOAT_EQ(asset.GetIconInfoByIndex(0)->size, 1);
    EXPECT_EQ(asset.GetIconInfoByIndex(1)->name, "gem");
    EXPECT_EQ(asset.GetIconInfoByIndex(2), nullptr);
    EXPECT_EQ(asset.GetIconInfoByIndex(-1), nullptr);
    asset.Clear();
    EXPECT_EQ(asset.GetCount(), 0);
}

// The range counts mesh vertices, four per drawn glyph with blanks left out, and endIndex is one
// past the last. For "see <a href=item_7>Sword</a>" the three letters before the link give 12, and
// the link's 23 glyphs add 92, which gives 104.
struct LinkCase {
    const char* name;
    const char* text;
    float width;
    Strings targets;
    std::vector<std::pair<int, int>> ranges;  // startIndex, endIndex per link
    std::vector<size_t> boxes;                // boxes per link
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkRanges : public RichText, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkRanges, CoverTheVisibleCharactersOfEachLink) {
    const LinkCase& c = GetParam();
    auto* text = MakeText<HyperlinkText>(c.text, {c.width, 60});
    // Links are read after a rebuild, since their ranges and boxes describe the built mesh.
    Rebuilt(*text);
    Strings targets;
    std::vector<std::pair<int, int>> ranges;
    std::vector<size_t> boxes;
    for (const auto& info : text->hrefInfos()) {
        targets.push_back(info.name);
        ranges.emplace_back(info.startIndex, info.endIndex);
        boxes.push_back(info.boxes.size());
    }
    EXPECT_EQ(targets, c.targets);
    EXPECT_EQ(ranges, c.ranges);
    EXPECT_EQ(boxes, c.boxes);
}

// The kit draws link markup as text, so a link's range and boxes take in its markup glyphs.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinkRanges,
    ::testing::Values(
        LinkCase{"OneWord", "see <a href=item_7>Sword</a>", 300, {"item_7"}, {{12, 104}}, {1}},
        LinkCase{"SecureAddressWithTheLetterS", "<a href=https://s.x>go</a>", 300, {"https://s.x"}, {{0, 100}}, {1}},
        LinkCase{"TwoLinksWithBlanksBetween",
                 "ab <a href=x1>c d</a> e <a href=x2>f</a>",
                 600,
                 {"x1", "x2"},
                 {{8, 72}, {76, 136}},
                 {1, 1}},
        LinkCase{"WrappedLinkHasABoxPerLine", "ab <a href=x>cc</a>", 150, {"x"}, {{8, 68}}, {2}},
        LinkCase{"BackslashOrLineBreakInTargetFormsNoLink", "<a href=a\\b>x</a><a href=a\nb>y</a>", 300, {}, {}, {}},
        LinkCase{"UnclosedMarkupFormsNoLink", "<a href=item>x", 300, {}, {}, {}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// The icon is one quad, so the link starts at vertex 4. Its markup and letters make 15 glyphs, or
// 60 vertices, which ends it at 64.
TEST_F(RichText, LinkAfterAnIconStartsAfterItsQuad) {
    TextPro* pro = Pro("[img=gold]<a href=x>ab</a>");
    Rebuilt(*pro);
    ASSERT_EQ(pro->hrefInfos().size(), 1u);
    EXPECT_EQ(pro->hrefInfos()[0].startIndex, 4);
    EXPECT_EQ(pro->hrefInfos()[0].endIndex, 64);
}

TEST_F(RichText, TapsInsideTheLinkBoxRaiseTheTargetAndLogItWithoutItsQuery) {
    auto* text = MakeText<HyperlinkText>("see <a href=q?t=1>Go</a>");
    Strings seen;
    text->onHrefClick.AddListener([&seen](const std::string& target) { seen.push_back(target); });
    // The boxes must exist before the taps, and one frame builds them.
    Frames(1);
    ASSERT_EQ(text->hrefInfos().size(), 1u);
    ASSERT_EQ(text->hrefInfos()[0].boxes.size(), 1u);
    // "see " is 35 wide from the left edge (-150); the box spans the link's glyphs, markup included.
    const engine::Rect box = text->hrefInfos()[0].boxes[0];
    EXPECT_FLOAT_EQ(box.xMin(), -115);
    // The link is 195 wide: 17 letters and signs at 10, two more for "Go", and one blank at 5.
    // From -115 that reaches 80.
    EXPECT_FLOAT_EQ(box.xMax(), 80);
    EXPECT_FLOAT_EQ(box.yMin(), 10);
    EXPECT_FLOAT_EQ(box.yMax(), 20);
    // Starts after the build, so the list compared at the end holds what the taps logged, and a
    // tap that misses must log nothing.
    testsupport::EngineLogCapture log;
    touches.Tap(Screen({-140, 15}));  // on "see"
    touches.Tap(Screen({90, 15}));    // right of the link
    touches.Tap(Screen({30, 5}));     // below it
    EXPECT_EQ(seen, Strings{});
    touches.Tap(Screen({30, 15}));
    // Listeners receive the full target, query included; the log gets the part before the question
    // mark.
    EXPECT_EQ(seen, Strings{"q?t=1"});
    Strings logged;
    for (const auto& message : log.messages()) logged.push_back(message.condition);
    EXPECT_EQ(logged, Strings{"q"});
}

}  // namespace
