/*
 * Lays out text in three passes that hand data on through members. Measure fills glyphs_ with one
 * entry per UTF-16 unit, BreakLines groups those entries into layout_, and Place turns both into
 * vertices, character positions and line records. Each pass indexes what the one before it left,
 * so they must run in that order on the same text. Populate runs all three. The preferred size
 * queries stop after the second, so they overwrite glyphs_ and layout_ but leave the output of the
 * last Populate alone.
 */
#include "engine/canvas/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RichTextMarkup.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

bool isBlank(char32_t c) { return TextGenerator::IsBlank(c); }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool italic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// This and row() rely on the order of TextAnchor, three columns to a row: MiddleRight is 5, which
// gives column 2 and row 1.
int column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

void TextGenerator::Measure(std::u16string_view text, const TextGenerationSettings& settings) {
    glyphs_.assign(text.size(), Glyph{});
    thread_local RichTextMarkup markup;
    // The parser outlives the call, one per thread, so it is reset before each text.
    markup.Reset();
    const Font& font = *settings.font;
    const float baseSize = static_cast<float>(settings.fontSize) * settings.scaleFactor;
    for (size_t i = 0; i < text.size();) {
        // Looked up before a tag at this position is read, so a quad tag without a size of its own
        // takes the size of the text around it. With font size 14 and scale 2 the base is 28;
        // inside a size tag of 20 it is 40.
        const RichTextMarkup::Tag* sizeTag = markup.Innermost(RichTextMarkup::Kind::Size);
        const float size = sizeTag ? sizeTag->size * settings.scaleFactor : baseSize;
        if (settings.richText && text[i] == u'<') {
            if (const auto tag = markup.Read(text, i)) {
                // Every unit of the tag keeps an entry, so glyph indices stay equal to text
                // indices. A '<' that does not start a readable tag falls through and is measured
                // as a character.
                for (size_t k = 0; k < tag->length; ++k) glyphs_[i + k].markup = true;
                if (tag->kind == RichTextMarkup::Kind::Quad) {
                    Glyph& q = glyphs_[i];
                    q.quad = true;
                    q.size = tag->size > 0 ? tag->size * settings.scaleFactor : size;
                    // The whole advance sits on the tag's first unit; its other units stay at 0,
                    // so the quad moves the pen once.
                    q.advance = q.size * tag->quadWidth;
                    q.color = settings.color;
                }
                i += tag->length;
                continue;
            }
        }
        Glyph& g = glyphs_[i];
        g.codePoint = CodePointAt(text, i);
        g.size = size;
        const RichTextMarkup::Tag* colorTag = markup.Innermost(RichTextMarkup::Kind::Color);
        g.color = colorTag ? colorTag->color : settings.color;
        g.advance = (g.codePoint == U'\n' || g.codePoint == U'\r') ? 0 : font.Advance(g.codePoint, size);
        // A surrogate pair is measured on its first unit. The second keeps the default entry with
        // advance 0. An unpaired high surrogate steps by one unit, so the unit after it is not
        // skipped.
        const bool pair = isHighSurrogate(text[i]) && g.codePoint >= 0x10000;
        i += pair ? 2 : 1;
    }
}

void TextGenerator::BreakLines(std::u16string_view text, const TextGenerationSettings& settings) {
    layout_.clear();
    const float width = settings.generationExtents.x;
    // A width of zero or less turns wrapping off.
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
    Line line;
    float pen = 0;
    int lastBlank = -1;
    // Ends the line before unit end and starts the next one there, so the lines cover the text
    // without gaps or overlap.
    auto finish = [&](int end) {
        line.end = end;
        layout_.push_back(line);
        line = Line{};
        line.start = end;
        pen = 0;
        lastBlank = -1;
    };
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const Glyph& g = glyphs_[static_cast<size_t>(i)];
        if (!g.markup && g.codePoint == U'\n') {
            finish(i + 1);
            continue;
        }
        // A line needs at least one unit before it may wrap, so a character wider than the box
        // does not produce empty lines forever.
        if (wrap && g.advance > 0 && pen + g.advance > width && i > line.start) {
            // Breaks after the last blank of this line, or right before the current unit when
            // there is none. With advances of 10 and width 50, "ab cde" overflows at 'e' (index 5)
            // and breaks at 3.
            const int breakAt = lastBlank >= line.start ? lastBlank + 1 : i;
            finish(breakAt);
            // The units carried over to the new line have already been passed, so their advances
            // are added again: 20 for "cd" in that example.
            for (int k = breakAt; k < i; ++k) pen += glyphs_[static_cast<size_t>(k)].advance;
        }
        if (!g.markup && isBlank(g.codePoint)) lastBlank = i;
        pen += g.advance;
    }
    finish(static_cast<int>(text.size()));
    // The last line is empty only when the text ends with a line break (or is empty); it still
    // has a height, as an empty line does.
    for (Line& l : layout_) {
        // Blanks and zero-width units at the end do not count towards the width, so centred and
        // right-aligned lines are placed by what shows.
        int last = l.end;
        while (last > l.start) {
            const Glyph& g = glyphs_[static_cast<size_t>(last - 1)];
            if (g.markup || g.advance == 0 || isBlank(g.codePoint)) {
                --last;
                continue;
            }
            break;
        }
        for (int k = l.start; k < l.end; ++k) {
            const Glyph& g = glyphs_[static_cast<size_t>(k)];
            if (k < last) l.width += g.advance;
            // Runs over the trimmed units too: a line holding only a line break takes its size
            // from that character.
            if (!g.markup || g.quad) l.maxSize = std::max(l.maxSize, g.size);
        }
        // Reached when nothing on the line has a size, as with empty text or after a final line
        // break.
        if (l.maxSize <= 0) l.maxSize = static_cast<float>(settings.fontSize) * settings.scaleFactor;
        l.height = LineHeight(l, settings);
    }
}

float TextGenerator::LineHeight(const Line& line, const TextGenerationSettings& settings) const {
    return settings.font->LineHeight(line.maxSize) * settings.lineSpacing;
}

void TextGenerator::Place(std::u16string_view text, const TextGenerationSettings& settings) {
    const Font& font = *settings.font;
    const Vector2 extents = settings.generationExtents;
    size_t kept = layout_.size();
    float total = 0;
    for (size_t l = 0; l < layout_.size(); ++l) {
        // Drops the first line that does not fit and all after it, so total covers kept lines
        // only. For height 40 and lines of 16, the third would reach 48, so two are kept and total
        // is 32. The small tolerance keeps rounding from dropping a line that fits exactly.
        if (settings.verticalOverflow == VerticalWrapMode::Truncate && extents.y > 0 &&
            total + layout_[l].height > extents.y + 0.001f) {
            kept = l;
            break;
        }
        total += layout_[l].height;
    }
    // Positions are relative to the pivot with y pointing up. Extents of 100 by 40 and a centred
    // pivot give left -50 and top 20.
    const float left = -settings.pivot.x * extents.x;
    const float top = (1 - settings.pivot.y) * extents.y;
    float y = row(settings.textAnchor) == 0 ? top : row(settings.textAnchor) == 1 ? top - (extents.y - total) / 2 : top - (extents.y - total);
    // Sized for the whole text, so units on dropped lines keep a zero entry.
    characters_.assign(text.size(), UICharInfo{});
    for (size_t l = 0; l < kept; ++l) {
        const Line& line = layout_[l];
        const int col = column(settings.textAnchor);
        float x = col == 0 ? left : col == 1 ? left + (extents.x - line.width) / 2 : left + extents.x - line.width;
        // All sizes on a line share one baseline, set by the largest.
        const float baseline = y - font.Ascent(line.maxSize);
        // Only the reported height is rounded; y moves by the exact height, so rounding does not
        // add up over lines.
        lines_.push_back({line.start, static_cast<int>(std::lround(line.height)), y, 0});
        for (int k = line.start; k < line.end; ++k) {
            const Glyph& g = glyphs_[static_cast<size_t>(k)];
            characters_[static_cast<size_t>(k)] = {{x, y}, g.advance};
            const bool drawn = g.advance > 0 && (g.quad || (!g.markup && !isBlank(g.codePoint)));
            if (drawn) {
                // A quad tag stands 0.8 of its size above the baseline and 0.2 below: 16 and 4 for
                // size 20.
                const float glyphTop = g.quad ? baseline + g.size * 0.8f : baseline + font.Ascent(g.size);
                const float glyphBottom = glyphTop - g.size;
                // Italics are made by shifting the two top corners right, by 4 for size 20. The
                // pen is not affected.
                const float slant = italic(settings.fontStyle) ? g.size * 0.2f : 0;
                UIVertex v;
                v.color = g.color;
                v.position = {x + slant, glyphTop};
                v.uv0 = {0, 1, 0, 0};
                verts_.push_back(v);
                v.position = {x + g.advance + slant, glyphTop};
                v.uv0 = {1, 1, 0, 0};
                verts_.push_back(v);
                v.position = {x + g.advance, glyphBottom};
                v.uv0 = {1, 0, 0, 0};
                verts_.push_back(v);
                v.position = {x, glyphBottom};
                v.uv0 = {0, 0, 0, 0};
                verts_.push_back(v);
            }
            x += g.advance;
        }
        y -= line.height;
    }
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
    // Cleared before the font check, so a failed call leaves empty output, and needed because
    // Place appends to verts_ and lines_.
    verts_.clear();
    characters_.clear();
    lines_.clear();
    if (!settings.font) return false;
    Measure(text, settings);
    BreakLines(text, settings);
    Place(text, settings);
    return true;
}

float TextGenerator::GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    TextGenerationSettings unwrapped = settings;
    // With overflow set, only line breaks in the text end a line.
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    Measure(text, unwrapped);
    BreakLines(text, unwrapped);
    float widest = 0;
    for (const Line& line : layout_) widest = std::max(widest, line.width);
    return widest;
}

float TextGenerator::GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    Measure(text, settings);
    BreakLines(text, settings);
    float total = 0;
    // Counts every line, even those Place would truncate.
    for (const Line& line : layout_) total += line.height;
    return total;
}

}  // namespace engine
