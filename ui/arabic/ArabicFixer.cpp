/*
 * Converts the text to UTF-16, cuts it at line ends and sends each line that holds Arabic through
 * mark removal, digit replacement and BidiDisplay, which shapes and reorders it right to left.
 */
#include "ui/arabic/ArabicFixer.h"

#include <unicode/uchar.h>

#include "engine/text/Utf16.h"
#include "ui/arabic/BidiDisplay.h"

namespace {

bool isTashkeel(char16_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Looks for the Arabic letter class, so a line with just Hebrew or Arabic-Indic digits does not
// count.
bool hasArabic(std::u16string_view line) {
    for (const char16_t c : line) {
        if (u_charDirection(c) == U_RIGHT_TO_LEFT_ARABIC) return true;
    }
    return false;
}

std::u16string fixLine(std::u16string_view line, bool showTashkeel, bool useHinduNumbers, bool considerBBCode) {
    if (!hasArabic(line)) return std::u16string(line);
    std::u16string kept;
    kept.reserve(line.size());
    for (const char16_t c : line) {
        // Marks are dropped before shaping, so the shaper and the ligature patterns see bare
        // letters next to each other.
        if (!showTashkeel && isTashkeel(c)) continue;
        // u'3' becomes U+0663. Lines without Arabic returned above, so their digits stay as they
        // are.
        kept += useHinduNumbers && c >= u'0' && c <= u'9' ? static_cast<char16_t>(0x0660 + (c - u'0')) : c;
    }
    return considerBBCode ? BidiDisplay::GetBBCodeDisplay(kept, 1) : BidiDisplay::DisplayLine(kept, 1);
}

}  // namespace

std::string ArabicFixer::Fix(std::string_view text, bool) { return Fix(text); }

std::string ArabicFixer::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers, bool considerBBCode) {
    const std::u16string all = engine::Utf8ToUtf16(text);
    std::u16string out;
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = all.size();
        out += fixLine(std::u16string_view(all).substr(start, end - start), showTashkeel, useHinduNumbers, considerBBCode);
        if (end == all.size()) break;
        // A lone carriage return also comes out as a newline.
        out += u'\n';
        // A Windows line end is one newline.
        start = end + (all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n' ? 2 : 1);
    }
    return engine::Utf16ToUtf8(out);
}
