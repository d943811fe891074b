/*
 * Shapes a line in two passes: formLigatures replaces letter sequences by the isolated forms of
 * their ligatures, then shaped picks a form for each character from its neighbours. The ligatures
 * come first because they take part in the joining. The second pass writes to a buffer of its own,
 * since the joining types have to be read from the unshaped letters.
 */
#include "ui/arabic/ArabicReshaper.h"

#include <unicode/uchar.h>

#include "ui/arabic/ArabicLetters.h"
#include "ui/text/TextPattern.h"

namespace {

using Letters = ArabicLetters;

// The enabled ligatures as one pattern, each alternative its own group, in table order.
TextPattern& ligaturePattern() {
    // The one pattern object also keeps the state of the running search, so each search starts
    // with Reset. "(?!)" never matches and stands in for an empty list, as an empty pattern would
    // match everywhere.
    static TextPattern pattern([] {
        std::u16string source;
        for (const Letters::Ligature& ligature : Letters::Get().ligatures()) {
            if (!source.empty()) source += u"|";
            source += u"(" + ligature.letters + u")";
        }
        return source.empty() ? std::u16string(u"(?!)") : source;
    }());
    return pattern;
}

std::u16string formLigatures(std::u16string_view line) {
    const auto& ligatures = Letters::Get().ligatures();
    TextPattern& pattern = ligaturePattern();
    std::u16string out;
    out.reserve(line.size());
    int copied = 0;
    pattern.Reset(line);
    while (pattern.FindNext()) {
        out.append(line.substr(static_cast<size_t>(copied), static_cast<size_t>(pattern.start() - copied)));
        for (size_t g = 0; g < ligatures.size(); ++g) {
            // Group 0 is the whole match, so ligature g belongs to group g + 1; groups that took
            // no part report a negative start.
            if (pattern.start(static_cast<int>(g) + 1) >= 0) {
                out += ligatures[g].isolated;
                break;
            }
        }
        copied = pattern.end();
    }
    out.append(line.substr(static_cast<size_t>(copied)));
    return out;
}

// A ligature with a final form connects to the letter before it but not to the one after; without
// a final form it connects to neither.
int joiningType(char16_t c) {
    if (const Letters::Ligature* ligature = Letters::Get().LigatureOf(c)) {
        return ligature->final != 0 ? U_JT_RIGHT_JOINING : U_JT_NON_JOINING;
    }
    return u_getIntPropertyValue(c, UCHAR_JOINING_TYPE);
}

// Does the nearest non-transparent character on that side join towards index i?
bool joinsFrom(std::u16string_view text, size_t i, int step) {
    // The index is signed so that stepping back past the first character ends the loop.
    for (auto j = static_cast<std::ptrdiff_t>(i) + step; j >= 0 && j < static_cast<std::ptrdiff_t>(text.size()); j += step) {
        const int type = joiningType(text[static_cast<size_t>(j)]);
        if (type == U_JT_TRANSPARENT) continue;
        if (type == U_JT_DUAL_JOINING || type == U_JT_JOIN_CAUSING) return true;
        // A right-joining letter such as alef connects to the letter before it, so it counts when
        // looking ahead and not when looking back.
        return step > 0 && type == U_JT_RIGHT_JOINING;
    }
    return false;
}

char16_t shaped(std::u16string_view text, size_t i) {
    const char16_t c = text[i];
    const int type = joiningType(c);
    const bool toPrevious = (type == U_JT_DUAL_JOINING || type == U_JT_RIGHT_JOINING) && joinsFrom(text, i, -1);
    const bool toNext = type == U_JT_DUAL_JOINING && joinsFrom(text, i, 1);
    if (const Letters::Ligature* ligature = Letters::Get().LigatureOf(c)) {
        return toPrevious && ligature->final != 0 ? ligature->final : c;
    }
    // Three behs in a row become initial U+FE91, medial U+FE92 and final U+FE90.
    const Letters::Form form = toPrevious ? (toNext ? Letters::Medial : Letters::Final)
                                          : (toNext ? Letters::Initial : Letters::Isolated);
    // Characters without forms, such as spaces, digits and Latin letters, stay as they are.
    return Letters::Get().FormOf(c, form).value_or(c);
}

}  // namespace

std::u16string ArabicReshaper::Reshape(std::u16string_view line) {
    const std::u16string joined = formLigatures(line);
    std::u16string out(joined.size(), u'\0');
    for (size_t i = 0; i < joined.size(); ++i) out[i] = shaped(joined, i);
    return out;
}
