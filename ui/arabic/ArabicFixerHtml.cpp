/*
 * Scans HTML text once, copies tags and entities through unchanged and hands the text between them
 * to Fix, so reordering never moves text across a tag.
 */
#include "ui/arabic/ArabicFixer.h"

#include <cctype>

namespace {

// The length of the tag or entity starting at i; 0 when there is none (a lone "<" or "&").
size_t markupLength(std::string_view text, size_t i) {
    if (text[i] == '<') {
        const size_t end = text.find('>', i);
        return end == std::string_view::npos ? 0 : end - i + 1;
    }
    if (text[i] != '&') return 0;
    // Reads up to eight name characters: "&nbsp;" measures 6, while "& b" and "&;" measure 0 and
    // count as text.
    size_t end = i + 1;
    while (end < text.size() && end - i <= 8 && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '#')) ++end;
    return end < text.size() && end > i + 1 && text[end] == ';' ? end - i + 1 : 0;
}

}  // namespace

std::string ArabicFixer::FixHtmlStr(std::string_view text, bool showTashkeel, bool useHinduNumbers,
                                    bool considerBBCode) {
    std::string out;
    size_t runStart = 0;
    const auto flush = [&](size_t end) {
        if (end > runStart) out += Fix(text.substr(runStart, end - runStart), showTashkeel, useHinduNumbers, considerBBCode);
    };
    for (size_t i = 0; i < text.size();) {
        const size_t length = markupLength(text, i);
        if (length == 0) {
            // Stepping by single bytes cannot mistake part of a UTF-8 character for markup, since
            // "<" and "&" do not occur inside multi-byte sequences.
            ++i;
            continue;
        }
        flush(i);
        out += text.substr(i, length);
        i += length;
        runStart = i;
    }
    flush(text.size());
    return out;
}
