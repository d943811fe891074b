/*
 * Finds the base direction of a text and puts its lines into display order with ICU's bidi
 * algorithm. The level and display functions replace mnemonics first; then they either look for
 * the first strong character or pass line after line to DisplayLine, which shapes before it
 * reorders because shaping needs logical order. Level 0 is left to right, 1 is right to left, and
 * 2 lets the first strong character decide. For right-to-left text with inline codes, isolates are
 * put around the codes before the reordering.
 */
#include "ui/arabic/BidiDisplay.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/widgets/WidgetText.h"
#include "ui/arabic/ArabicReshaper.h"

namespace {

// LRI and RLI open an isolate and PDI closes the latest one. DisplayLine strips them from its
// output, so those added here affect the order but are not shown.
constexpr char16_t kLRI = u'\u2066';
constexpr char16_t kRLI = u'\u2067';
constexpr char16_t kPDI = u'\u2069';

struct Mnemonic {
    std::u16string_view name;
    char16_t character;
};
// Names have to be three characters long, as ReplaceMnemonics compares exactly the three between
// "&" and ";".
constexpr std::array<Mnemonic, 12> kMnemonics{{{u"LRE", u'\u202A'}, {u"RLE", u'\u202B'}, {u"PDF", u'\u202C'},
                                               {u"LRO", u'\u202D'}, {u"RLO", u'\u202E'}, {u"LRI", u'\u2066'},
                                               {u"RLI", u'\u2067'}, {u"FSI", u'\u2068'}, {u"PDI", u'\u2069'},
                                               {u"LRM", u'\u200E'}, {u"RLM", u'\u200F'}, {u"ALM", u'\u061C'}}};

// -1 for a character that is not strong, else its level.
int strongLevel(UChar32 c) {
    switch (u_charDirection(c)) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC: return 1;
        case U_LEFT_TO_RIGHT: return 0;
        default: return -1;
    }
}

// The level of the first strong character, skipping what `skip` measures (its length, or 0).
template <class Skip>
int firstStrong(std::u16string_view text, Skip skip) {
    for (size_t i = 0; i < text.size();) {
        // Without the skip, the Latin letters of a tag or code ahead of Arabic text would make the
        // whole text left to right.
        if (const size_t skipped = skip(text, i); skipped > 0) {
            i += skipped;
            continue;
        }
        UChar32 c;
        // Reads a surrogate pair as one character and moves i past it, which is why the loop has
        // no step of its own.
        U16_NEXT(text.data(), i, text.size(), c);
        if (const int level = strongLevel(c); level >= 0) return level;
    }
    return -1;
}

size_t noSkip(std::u16string_view, size_t) { return 0; }

// The kit's inline codes count when they are three characters or longer.
size_t inlineCode(std::u16string_view text, size_t i) {
    const size_t length = engine::WidgetText::ParseSymbol(text, i);
    return length >= 3 ? length : 0;
}

size_t htmlMarkup(std::u16string_view text, size_t i) {
    if (text[i] == u'<') {
        const size_t close = text.find(u'>', i);
        return close == std::u16string_view::npos ? 0 : close - i + 1;
    }
    for (std::u16string_view entity : {u"&lt;", u"&gt;", u"&nbsp;"}) {
        if (text.substr(i, entity.size()) == entity) return entity.size();
    }
    return 0;
}

// Lines are handled one at a time so that reordering cannot move text across a newline; empty
// lines and a final newline are kept.
template <class Line>
std::u16string eachLine(std::u16string_view text, Line line) {
    std::u16string out;
    for (size_t start = 0;;) {
        const size_t end = text.find(u'\n', start);
        out += line(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (end == std::u16string_view::npos) return out;
        out += u'\n';
        start = end + 1;
    }
}

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Each code wrapped in isolates so that it stays beside the text it governs in display order.
std::u16string isolateCodes(std::u16string_view line) {
    std::u16string out;
    int depth = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t length = inlineCode(line, i);
        if (length == 0) {
            out += line[i++];
            continue;
        }
        const std::u16string_view code = line.substr(i, length);
        // inlineCode reports at least three characters, so code[1] exists. A "-" or "/" there
        // marks a closing code.
        if (code[1] == u'-' || code[1] == u'/') {
            // Closes the inner isolate of the opening code, wraps this code in a left-to-right one
            // and then closes the outer. "[b]x[/b]" becomes RLI [b] RLI x PDI LRI [/b] PDI PDI.
            out += kPDI;
            out += kLRI;
            out += code;
            out += kPDI;
            out += kPDI;
            --depth;
        } else {
            out += kRLI;
            out += code;
            out += kRLI;
            ++depth;
        }
        i += length;
    }
    // More closing than opening codes happens when a code was opened on an earlier line. Each
    // surplus one needs two openers in front: "x[/b]" has depth -1 and gets two RLI. Isolates left
    // open need no closing, as they end with the paragraph.
    if (depth < 0) out.insert(0, static_cast<size_t>(-depth) * 2, kRLI);
    return out;
}

}  // namespace

// Turns "&RLM;" and the like into the control character, drops carriage returns and leaves unknown
// names as they stand.
std::u16string BidiDisplay::ReplaceMnemonics(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') continue;
        if (text[i] == u'&' && i + 4 < text.size() && text[i + 4] == u';') {
            const std::u16string_view name = text.substr(i + 1, 3);
            bool replaced = false;
            for (const Mnemonic& m : kMnemonics) {
                if (m.name != name) continue;
                out += m.character;
                // Moves to the ";", and the loop's own step goes past it.
                i += 4;
                replaced = true;
                break;
            }
            if (replaced) continue;
        }
        out += text[i];
    }
    return out;
}

int BidiDisplay::GetBaseLevel(std::u16string_view text) {
    // Text without a strong character gives -1, which becomes level 0.
    return std::max(firstStrong(ReplaceMnemonics(text), noSkip), 0);
}

int BidiDisplay::GetBBCodeBaseLevel(std::u16string_view text) {
    return std::max(firstStrong(ReplaceMnemonics(text), inlineCode), 0);
}

int BidiDisplay::GetHtmlBaseLevel(std::u16string_view text) {
    return std::max(firstStrong(ReplaceMnemonics(text), htmlMarkup), 0);
}

std::u16string BidiDisplay::DisplayLine(std::u16string_view line, int level) {
    const std::u16string shaped = ArabicReshaper::Reshape(line);
    if (shaped.empty()) return shaped;
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once status holds a failure, so the single test after the last call
    // covers all three.
    std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_openSized(static_cast<int32_t>(shaped.size()), 0, &status));
    // ICU keeps a pointer to this text instead of a copy, so shaped has to stay alive and
    // unchanged until the reordered text is written. Apart from 2, just the lowest bit of the
    // level counts.
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(shaped.data()), static_cast<int32_t>(shaped.size()),
                  level == 2 ? UBIDI_DEFAULT_LTR : static_cast<UBiDiLevel>(level & 1), nullptr, &status);
    std::u16string out(shaped.size(), u'\0');
    // Mirroring and removing controls do not lengthen the text, so a buffer of the input's size is
    // enough; the returned length then trims it.
    const int32_t length = ubidi_writeReordered(bidi.get(), reinterpret_cast<UChar*>(out.data()),
                                                static_cast<int32_t>(out.size()),
                                                UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("bidi reordering failed: ") + u_errorName(status));
    out.resize(static_cast<size_t>(length));
    return out;
}

// With level 2 each line finds its own direction here, as DisplayLine leaves the choice to ICU
// line by line.
std::u16string BidiDisplay::GetDisplay(std::u16string_view text, int baseLevel) {
    const std::u16string replaced = ReplaceMnemonics(text);
    return eachLine(replaced, [baseLevel](std::u16string_view line) { return DisplayLine(line, baseLevel); });
}

std::u16string BidiDisplay::GetBBCodeDisplay(std::u16string_view text, int baseLevel) {
    const std::u16string replaced = ReplaceMnemonics(text);
    bool hasCodes = false;
    for (size_t i = 0; i < replaced.size() && !hasCodes; ++i) hasCodes = inlineCode(replaced, i) > 0;
    if (baseLevel == 2) {
        // Level 2 is settled once over the whole text, skipping the codes, so all lines share one
        // direction. Without a strong character it stays 2.
        const int found = firstStrong(replaced, inlineCode);
        if (found >= 0) baseLevel = found;
    }
    // The isolates are needed just when codes meet a level other than left to right; the rest
    // takes the plain path.
    if (!hasCodes || baseLevel == 0) return GetDisplay(replaced, baseLevel);
    return eachLine(replaced, [baseLevel](std::u16string_view line) { return DisplayLine(isolateCodes(line), baseLevel); });
}
