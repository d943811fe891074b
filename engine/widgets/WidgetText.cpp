/*
 * Measures, wraps and draws text that may hold inline codes. ParseSymbol alone decides what counts
 * as a code, and the other passes step over the length it returns, so they agree on what takes up
 * room. WrapText puts line breaks into overlong lines, while CalculatePrintedSize and Print break
 * only at those already in the text, so text that must fit a width is wrapped first. Measuring,
 * wrapping and printing need settings.font to be set.
 */
#include "engine/widgets/WidgetText.h"

#include <algorithm>
#include <array>

#include "engine/text/Utf16.h"

namespace engine {
namespace {

int hex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Two hex digits make a channel: ff8000 gives 1, 128/255 and 0, with alpha left at 1 when there
// are only six digits. out is written only on success.
bool hexColour(std::u16string_view body, Color& out) {
    if (body.size() != 6 && body.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c * 2 < body.size(); ++c) {
        const int hi = hex(body[c * 2]), lo = hex(body[c * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Spacing follows every character, the last one included, so a measured line ends with one
// spacingX.
float advance(const WidgetText::Settings& s, char32_t cp) { return s.font->Advance(cp, s.fontSize) + s.spacingX; }

}  // namespace

// An unclosed bracket or an unknown body returns 0, and the callers then treat the bracket as
// ordinary text: [b] returns 3, [hello] returns 0.
size_t WidgetText::ParseSymbol(std::u16string_view text, size_t i, std::vector<Color>* colors) {
    if (i >= text.size() || text[i] != u'[') return 0;
    const size_t close = text.find(u']', i);
    if (close == std::u16string_view::npos) return 0;
    const std::u16string_view body = text.substr(i + 1, close - i - 1);
    const size_t length = close - i + 1;
    static constexpr std::array<std::u16string_view, 14> styles{u"b", u"/b", u"i", u"/i", u"u", u"/u", u"s", u"/s",
                                                                u"sub", u"/sub", u"sup", u"/sup", u"c", u"/c"};
    if (std::find(styles.begin(), styles.end(), body) != styles.end()) return length;
    if (body == u"/url" || body.starts_with(u"url=")) return length;
    if (body == u"-") {
        // With nothing pushed, [-] pops nothing but is still swallowed as a code.
        if (colors != nullptr && !colors->empty()) colors->pop_back();
        return length;
    }
    Color colour;
    if (hexColour(body, colour)) {
        if (colors != nullptr) colors->push_back(colour);
        return length;
    }
    return 0;
}

std::u16string WidgetText::StripSymbols(std::u16string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const size_t symbol = ParseSymbol(text, i);
        if (symbol > 0) {
            i += symbol;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

float WidgetText::LineHeight(const Settings& s) { return s.font->LineHeight(s.fontSize) + s.spacingY; }

// pen is the width used so far on the current line. On a false return, out holds what was laid out
// before the cut: with advances of 10, width 50 and one line allowed, "abc def" leaves "abc d".
bool WidgetText::WrapText(std::u16string_view text, const Settings& s, float width, int maxLines, std::u16string& out) {
    out.clear();
    int lines = 1;
    float pen = 0;
    size_t lineStart = 0;       // index into out
    size_t lastBlank = std::u16string::npos;  // index into out of the last blank on this line
    float penAfterBlank = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t symbol = s.encoding ? ParseSymbol(text, i) : 0;
        if (symbol > 0) {
            out.append(text.substr(i, symbol));
            i += symbol;
            continue;
        }
        const char16_t c = text[i];
        if (c == u'\n') {
            if (maxLines > 0 && lines == maxLines) return false;
            ++lines;
            out.push_back(c);
            ++i;
            pen = 0;
            lineStart = out.size();
            lastBlank = std::u16string::npos;
            continue;
        }
        const float w = advance(s, CodePointAt(text, i));
        // The last test lets a character wider than the whole line go on an empty line and
        // overflow, instead of adding a break before it.
        if (width > 0 && pen + w > width && out.size() > lineStart) {
            if (maxLines > 0 && lines == maxLines) return false;
            ++lines;
            // A blank that does not fit becomes the line break itself.
            if (c == u' ') {
                out.push_back(u'\n');
                pen = 0;
                lineStart = out.size();
                lastBlank = std::u16string::npos;
                ++i;
                continue;
            }
            if (lastBlank != std::u16string::npos) {
                out[lastBlank] = u'\n';
                // The word after the blank moves down and takes its width along: with advances of
                // 10 and width 50, the e of "abc def" finds pen at 50 and penAfterBlank at 40, so
                // the new line already holds d and starts at 10.
                pen -= penAfterBlank;
                lineStart = lastBlank + 1;
            } else {
                out.push_back(u'\n');
                pen = 0;
                lineStart = out.size();
            }
            lastBlank = std::u16string::npos;
        }
        if (c == u' ') {
            lastBlank = out.size();
            penAfterBlank = pen + w;
        }
        out.push_back(c);
        pen += w;
        ++i;
    }
    return true;
}

Vector2 WidgetText::CalculatePrintedSize(std::u16string_view text, const Settings& s) {
    float widest = 0, pen = 0;
    // Empty text has no lines and height 0; a trailing line break counts one more line.
    int lines = text.empty() ? 0 : 1;
    for (size_t i = 0; i < text.size();) {
        const size_t symbol = s.encoding ? ParseSymbol(text, i) : 0;
        if (symbol > 0) {
            i += symbol;
            continue;
        }
        if (text[i] == u'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            ++lines;
        } else {
            pen += advance(s, CodePointAt(text, i));
        }
        ++i;
    }
    widest = std::max(widest, pen);
    return {widest, lines * LineHeight(s)};
}

int WidgetText::Print(std::u16string_view text, const Settings& s, float x, float y, float width, WidgetGeometry& out) {
    // The stack outlives the line loop, so a colour pushed on one line still tints the next.
    std::vector<Color> colors;
    int quads = 0;
    size_t lineStart = 0;
    float top = y;
    // Equality lets through empty text and the empty line after a final break; the break at the
    // bottom then ends the loop.
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find(u'\n', lineStart);
        if (lineEnd == std::u16string_view::npos) lineEnd = text.size();
        const std::u16string_view line = text.substr(lineStart, lineEnd - lineStart);
        const float lineWidth = CalculatePrintedSize(line, s).x;
        float pen = x;
        if (s.alignment == Alignment::Center) pen = x + (width - lineWidth) / 2;
        if (s.alignment == Alignment::Right) pen = x + width - lineWidth;
        const float bottom = top - s.font->LineHeight(s.fontSize);
        for (size_t i = 0; i < line.size();) {
            const size_t symbol = s.encoding ? ParseSymbol(line, i, &colors) : 0;
            if (symbol > 0) {
                i += symbol;
                continue;
            }
            const char32_t cp = CodePointAt(line, i);
            const float w = advance(s, cp);
            if (cp != U' ' && w > 0) {
                // A pushed colour replaces red, green and blue, but its alpha is multiplied by the
                // settings' alpha, so fading the text fades coloured parts too: 0.5 and 0.5 give
                // 0.25.
                const Color tint = colors.empty() ? s.color : Color{colors.back().r, colors.back().g, colors.back().b, colors.back().a * s.color.a};
                // w includes the spacing, which is taken off again so that the quad covers just
                // the character's own advance.
                out.AddQuad(pen, bottom, pen + w - s.spacingX, top, 0, 0, 1, 1, tint);
                ++quads;
            }
            pen += w;
            i += cp >= 0x10000 ? 2 : 1;
        }
        top -= LineHeight(s);
        if (lineEnd == text.size()) break;
        lineStart = lineEnd + 1;
    }
    return quads;
}

}  // namespace engine
