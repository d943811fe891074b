/*
 * Turns the parsed items into positioned lines in a single pass. Text is split into words at
 * spaces and measured with its font, while images, breaks and rules each take their own branch.
 * Chunks gather on a current line at a running x. Ending that line fixes its height and only then
 * the y of its chunks, because the tallest chunk decides both. Text whose font the device does not
 * provide is left out, and so is an image it cannot load.
 */
#include "engine/html/HtmlLayout.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

using Chunk = HtmlCompiler::Chunk;
using Line = HtmlCompiler::Line;

// A UTF-8 continuation byte has the top bits 10, so of the two bytes 0xC3 0xA9 only the first
// starts a code point.
bool startsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The end of the code point that starts at i.
size_t nextCodePoint(std::string_view text, size_t i) {
    ++i;
    while (i < text.size() && !startsCodePoint(text[i])) ++i;
    return i;
}

class Layout {
public:
    // A width of 0 or less becomes 1. The device and the options are kept by reference, so both
    // must outlive the layout.
    Layout(HtmlDevice& device, const HtmlCompiler::Options& options)
        : device_(device), options_(options), width_(std::max(1, options.maxLineWidth)) {}

    void Add(const HtmlItem& item) {
        switch (item.kind) {
            case HtmlItem::Kind::Text: return AddText(item);
            case HtmlItem::Kind::Image: return AddImage(item);
            case HtmlItem::Kind::Break: return AddBreak(item);
            case HtmlItem::Kind::Rule: return AddRule(item);
        }
    }

    std::vector<Line> Finish() {
        if (!current_.chunks.empty()) EndLine(false, 0);
        return std::move(lines_);
    }

private:
    std::shared_ptr<HtmlFont> FontOf(const HtmlStyle& s) { return device_.LoadFont(s.face, s.size, s.bold, s.italic); }

    void AddText(const HtmlItem& item) {
        const auto font = FontOf(item.style);
        if (!font) return;
        const std::string_view text = item.text;
        for (size_t start = 0; start < text.size();) {
            size_t wordEnd = text.find(' ', start);
            if (wordEnd == std::string_view::npos) wordEnd = text.size();
            const size_t tokenEnd = std::min(text.size(), text.find_first_not_of(' ', wordEnd));
            PlaceWord(font, item.style, text.substr(start, wordEnd - start), text.substr(start, tokenEnd - start));
            start = tokenEnd;
        }
    }

    // The word decides where the line breaks; the token (the word and its space) is what is placed.
    void PlaceWord(const std::shared_ptr<HtmlFont>& font, const HtmlStyle& style, std::string_view word,
                   std::string_view token) {
        // Only text that begins with a space gives an empty word, since later tokens take their
        // spaces along. At the start of a line that space is dropped.
        if (word.empty()) {
            if (x_ > 0) Place(font, style, token);
            return;
        }
        // Only the word is measured, so its trailing space does not push it down: at width 100, a
        // word 30 wide at x 70 stays and one 31 wide wraps.
        if (x_ > 0 && x_ + font->Width(word) > width_) EndLine(false, 0);
        // The line is empty by now, so each pass fills one line. At width 50 with characters 8
        // wide, a word of ten characters leaves six here (48) and four for the next line.
        while (font->Width(word) > width_) {
            const size_t cut = FittingPrefix(*font, word);
            Place(font, style, word.substr(0, cut));
            EndLine(false, 0);
            word.remove_prefix(cut);
            token.remove_prefix(cut);
        }
        Place(font, style, token);
    }

    // At least one code point, so a line always moves on.
    size_t FittingPrefix(HtmlFont& font, std::string_view word) const {
        size_t cut = nextCodePoint(word, 0);
        for (size_t next = nextCodePoint(word, cut); cut < word.size(); next = nextCodePoint(word, next)) {
            if (font.Width(word.substr(0, next)) > width_) break;
            cut = next;
        }
        return cut;
    }

    void Place(const std::shared_ptr<HtmlFont>& font, const HtmlStyle& style, std::string_view text) {
        const int width = font->Width(text);
        if (options_.mergeSameTextChunks && !current_.chunks.empty()) {
            Chunk& last = current_.chunks.back();
            // Fonts are compared by pointer, so runs merge only when the device returned the same
            // object for both. The widths are added up, not measured again, which keeps the chunk
            // in step with x_.
            if (last.kind == Chunk::Kind::Text && last.font == font && last.color == style.color &&
                last.effect == style.effect && last.link == style.link && last.id == style.id) {
                last.text += text;
                last.rect.width += width;
                x_ += width;
                return;
            }
        }
        Chunk chunk;
        chunk.kind = Chunk::Kind::Text;
        chunk.rect = {x_, 0, width, font->LineHeight()};
        chunk.color = style.color;
        chunk.text = text;
        chunk.link = style.link;
        chunk.id = style.id;
        chunk.effect = style.effect;
        chunk.font = font;
        Push(std::move(chunk));
    }

    void AddImage(const HtmlItem& item) {
        auto image = device_.LoadImage(item.src, item.fps);
        if (!image) return;
        const int width = image->Width();
        // An image wider than the line is not scaled or dropped; it is placed at x 0.
        if (x_ > 0 && x_ + width > width_) EndLine(false, 0);
        Chunk chunk;
        chunk.kind = Chunk::Kind::Image;
        chunk.rect = {x_, 0, width, image->Height()};
        chunk.link = item.style.link;
        chunk.id = item.style.id;
        chunk.image = std::move(image);
        Push(std::move(chunk));
    }

    void AddBreak(const HtmlItem& item) {
        // Both kinds of break end a line that holds something. On an empty line only a hard one
        // counts, and it adds a blank line as high as the font.
        if (!current_.chunks.empty()) return EndLine(true, 0);
        if (!item.hard) return;
        const auto font = FontOf(item.style);
        EndLine(true, font ? font->LineHeight() : item.style.size);
    }

    void AddRule(const HtmlItem& item) {
        if (!current_.chunks.empty()) EndLine(true, 0);
        Chunk chunk;
        chunk.kind = Chunk::Kind::Fill;
        chunk.rect = {0, 0, width_, item.ruleHeight};
        chunk.color = item.ruleColor;
        Push(std::move(chunk));
        EndLine(true, 0);
    }

    void Push(Chunk chunk) {
        x_ += chunk.rect.width;
        current_.chunks.push_back(std::move(chunk));
    }

    void EndLine(bool explicitEnd, int emptyHeight) {
        Line line = std::move(current_);
        current_ = {};
        line.height = emptyHeight;
        for (const Chunk& chunk : line.chunks) line.height = std::max(line.height, chunk.rect.height);
        line.y = lines_.empty() ? 0 : bottom_ + gap_;
        line.width = x_;
        // Sits each chunk on the line's bottom: in a line at y 20 that is 40 high, a chunk 16 high
        // gets y 44.
        for (Chunk& chunk : line.chunks) chunk.rect.y = line.y + line.height - chunk.rect.height;
        bottom_ = line.y + line.height;
        // Kept for the next line, so the last line adds no gap below it. With lineGap 2 and
        // newLineGap 6, the gap is 2 after a wrap and 8 after a break.
        gap_ = options_.lineGap + (explicitEnd ? options_.newLineGap : 0);
        x_ = 0;
        lines_.push_back(std::move(line));
    }

    HtmlDevice& device_;
    const HtmlCompiler::Options& options_;
    const int width_;
    Line current_;
    std::vector<Line> lines_;
    int x_ = 0, bottom_ = 0, gap_ = 0;
};

}  // namespace

std::vector<Line> LayOutHtml(const std::vector<HtmlItem>& items, HtmlDevice& device, const HtmlCompiler::Options& options) {
    Layout layout(device, options);
    for (const HtmlItem& item : items) layout.Add(item);
    return layout.Finish();
}

}  // namespace engine
