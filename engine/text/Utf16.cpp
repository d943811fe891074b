/*
 * Converts between UTF-8 and UTF-16 without failing on bad input, which comes out as U+FFFD. Both
 * directions go through single code points: decodeOne reads one from bytes, CodePointAt from
 * 16-bit units, and the loops re-encode it. The overloads that return a string call those that
 * fill a caller's buffer.
 */
#include "engine/text/Utf16.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i and moves i past it.
char32_t decodeOne(std::string_view s, size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes the lead byte announces; -1 for a byte that cannot start a
    // sequence, such as 0x80.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? lead : kReplacement;
    }
    // The shifted mask keeps the lead's payload bits: for 0xE2, extra is 2, 0x3F >> 2 is 0x0F and
    // cp starts at 2.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh and
            // a valid character there survives.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

void Utf8ToUtf16(std::string_view utf8, std::u16string& out) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeOne(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: the upper bits, 0x3D, make 0xD83D and
            // the lower ten, 0x200, make 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    Utf8ToUtf16(utf8, out);
    return out;
}

char32_t CodePointAt(std::u16string_view text, size_t i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) return kReplacement;
    return unit;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    Utf16ToUtf8(utf16, out);
    return out;
}

void Utf16ToUtf8(std::u16string_view utf16, std::string& out) {
    out.clear();
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char32_t cp = CodePointAt(utf16, i);
        // A joined pair used two units; without this step its second half would be decoded again
        // as unpaired.
        if (cp >= 0x10000) ++i;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

char32_t FirstCodePoint(std::string_view utf8, size_t* length) {
    size_t i = 0;
    // Empty input gives 0 with length 0, while a leading NUL byte gives 0 with length 1.
    const char32_t cp = utf8.empty() ? 0 : decodeOne(utf8, i);
    if (length != nullptr) *length = i;
    return cp;
}

}  // namespace engine
