/*
 * Lays out icon markup as placeholder glyphs and turns the quads of those glyphs into icons.
 * setText derives iconText16_, the string the generator lays out. On a mesh build
 * FindIconPositions works from the original text16_ and predicts which quad each markup got;
 * OnPopulateMesh then walks the generated vertices alongside that ordered list and sends matches
 * to AddIconQuad. The count must agree with the quads the generator makes, or the wrong glyph
 * becomes an icon. The patterns, like the icon table, are shared by all texts.
 */
#include "ui/text/TextPro.h"

#include <unicode/utf16.h>

#include "engine/scene/GameObject.h"
#include "engine/text/Utf16.h"
#include "ui/text/TextPattern.h"

namespace {

TextPattern& iconPattern() {
    static TextPattern pattern(TextPro::ICON_MATCH_PATTERN);
    return pattern;
}
TextPattern& richPattern() {
    static TextPattern pattern(TextPro::RICH_PATTERN);
    return pattern;
}
TextPattern& emptyPattern() {
    static TextPattern pattern(TextPro::EMPTY_PATTERN);
    return pattern;
}
TextPattern& spacePattern() {
    static TextPattern pattern(u"[ \\n\\t]");
    return pattern;
}

}  // namespace

std::optional<TextPro::IconTable>& TextPro::SharedTable() {
    // No value means not built yet, which is different from a table without icons.
    static std::optional<IconTable> table;
    return table;
}

const TextPro::IconTable* TextPro::iconTable() {
    const auto& table = SharedTable();
    return table ? &*table : nullptr;
}

void TextPro::ForgetIconTableForTests() { SharedTable().reset(); }

void TextPro::setText(const std::string& text) {
    Text::setText(text);
    RefreshIconText();
}

void TextPro::RefreshIconText() { iconPattern().ReplaceAll(text16_, ICON_REPLACE_PATTERN, iconText16_); }

std::string TextPro::iconText() const { return engine::Utf16ToUtf8(iconText16_); }

void TextPro::BuildIconTable() const {
    auto& table = SharedTable();
    if (table) return;
    table.emplace();
    if (!m_IconInfo) return;
    for (const InfoObject& info : m_IconInfo->m_IconInfo) {
        // When two entries share a name, emplace keeps the first.
        table->emplace(engine::Utf8ToUtf16(info.name), IconRect{info.x, info.y, info.size});
    }
}

// The markup is counted as it is drawn: tags, blanks and line breaks make no quad, an icon makes
// one, and a surrogate pair is one character.
void TextPro::FindIconPositions() {
    // Tags go before line breaks do, since the dot does not match a line break: a '<' and a '>' on
    // different lines are not a tag and stay.
    richPattern().ReplaceAll(text16_, u"", scratch_);
    spacePattern().ReplaceAll(scratch_, u"", stripped_);
    // Back into scratch_: ReplaceAll empties its output first, so source and output have to
    // differ.
    emptyPattern().ReplaceAll(stripped_, u" ", scratch_);
    const std::u16string_view s = scratch_;
    const IconTable& table = *SharedTable();
    TextPattern& icons = iconPattern();
    icons.Reset(s);
    int shift = 0;
    int pairs = 0;
    size_t counted = 0;
    while (icons.FindNext()) {
        const auto at = static_cast<size_t>(icons.start());
        for (; counted < at; ++counted) pairs += U16_IS_TRAIL(s[counted]) ? 1 : 0;
        // Skips the five units of [img= and drops the closing bracket as well: a match of length
        // 10 leaves a name of 4.
        const std::u16string_view name = s.substr(at + 5, static_cast<size_t>(icons.length()) - 6);
        if (const auto found = table.find(name); found != table.end())
            icons_.emplace_back(static_cast<int>(at) - shift - pairs, found->second);
        // A name missing from the table still occupies a placeholder quad, so it shifts too. In
        // a[img=x]b[img=y] the markups start at 1 and 9; the first adds 6, giving quads 1 and 3.
        shift += icons.length() - 1;
    }
}

void TextPro::AddIconQuad(const std::vector<engine::UIVertex>& verts, size_t first, const IconRect& icon, float unit,
                          engine::VertexHelper& mesh) {
    for (size_t k = 0; k < 4; ++k) m_TempVerts[k] = verts[first + k];
    // Keep the width and the vertical centre; the height grows by the width's excess over it.
    const float w = m_TempVerts[1].position.x - m_TempVerts[0].position.x;
    const float h = m_TempVerts[1].position.y - m_TempVerts[2].position.y;
    const float d = (w - h) / 2;
    m_TempVerts[0].position.y -= d;
    m_TempVerts[1].position.y -= d;
    m_TempVerts[2].position.y += d;
    m_TempVerts[3].position.y += d;
    for (engine::UIVertex& v : m_TempVerts) v.position = v.position * unit;
    // Inset by 1/64 of the side so the atlas neighbours never bleed in.
    const float e = icon.size * 0.03125f * 0.5f;
    m_TempVerts[0].uv1 = {icon.x + e, icon.y + e, 0, 0};
    m_TempVerts[1].uv1 = {icon.x + icon.size - e, icon.y + e, 0, 0};
    m_TempVerts[2].uv1 = {icon.x + icon.size - e, icon.y + icon.size - e, 0, 0};
    m_TempVerts[3].uv1 = {icon.x + e, icon.y + icon.size - e, 0, 0};
    mesh.AddUIVertexQuad(m_TempVerts);
}

void TextPro::OnPopulateMesh(engine::VertexHelper& mesh) {
    if (!font()) return;
    BuildIconTable();
    icons_.clear();
    if (supportRichText) FindIconPositions();
    const float ppu = pixelsPerUnit();
    const engine::Rect r = GetPixelAdjustedRect();
    engine::TextGenerator& generator = cachedTextGenerator();
    generator.Populate(layoutText(), GetGenerationSettings({r.width * ppu, r.height * ppu}));
    // The generator was given its extents in pixels, so positions are scaled back to local units.
    const float unit = 1 / ppu;
    const auto& verts = generator.verts();
    size_t nextIcon = 0;
    for (size_t i = 0; i < verts.size(); ++i) {
        const int quad = static_cast<int>(i / 4);
        while (nextIcon < icons_.size() && icons_[nextIcon].first < quad) ++nextIcon;
        const bool icon = nextIcon < icons_.size() && icons_[nextIcon].first == quad;
        // Takes all four vertices at once; i += 3 and the loop's own step lead to the next quad.
        if (icon && i % 4 == 0 && i + 3 < verts.size()) {
            AddIconQuad(verts, i, icons_[nextIcon].second, unit, mesh);
            i += 3;
            continue;
        }
        m_TempVerts[i % 4] = verts[i];
        m_TempVerts[i % 4].position = verts[i].position * unit;
        if (i % 4 == 3) mesh.AddUIVertexQuad(m_TempVerts);
    }
    GetOutputText();
    BuildBoxes(mesh);
}

engine::Component* TextPro::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<TextPro>();
    CopyTextTo(*copy);
    copy->m_IconInfo = m_IconInfo;
    // Layout reads iconText16_, so it has to be derived again from the copied text.
    copy->RefreshIconText();
    return copy;
}
