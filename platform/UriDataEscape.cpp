/*
 * Cuts UTF-8 text into pieces measured in UTF-16 units and percent-encodes bytes. Pieces counts
 * the units of the whole text, then peels prefixes off the front; both steps walk the text with
 * characterAt, so they agree on where characters begin and how much they count.
 */
#include "platform/UriDataEscape.h"

namespace uridata {
namespace {

struct Character {
    std::size_t bytes;
    std::size_t units;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The UTF-8 character at the start of `text`; a malformed one is one byte of one unit.
Character characterAt(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    // A sequence cut off by the end of the text counts byte by byte: a final E2 82 is two
    // characters of one unit each.
    if (length > text.size()) return {1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) return {1, 1};
    }
    // Four-byte UTF-8 encodes code points above U+FFFF, which take a surrogate pair in UTF-16.
    return {length, length == 4 ? 2u : 1u};
}

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The longest prefix of at most `units` UTF-16 units that ends on a character boundary.
std::size_t prefixBytes(std::string_view text, std::size_t units) {
    std::size_t bytes = 0;
    while (bytes < text.size()) {
        const Character next = characterAt(text.substr(bytes));
        // With one unit left and a two-unit character next, the prefix stops one unit short rather
        // than split the pair.
        if (next.units > units) break;
        units -= next.units;
        bytes += next.bytes;
    }
    return bytes;
}

}  // namespace

std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character next = characterAt(text.substr(at));
        units += next.units;
        at += next.bytes;
    }
    return units;
}

std::vector<std::string_view> Pieces(std::string_view text) {
    const std::size_t full = Utf16Units(text) / kPieceUnits;
    std::vector<std::string_view> pieces;
    pieces.reserve(full + 1);
    for (std::size_t i = 0; i < full; ++i) {
        const std::size_t bytes = prefixBytes(text, kPieceUnits);
        pieces.push_back(text.substr(0, bytes));
        text.remove_prefix(bytes);
    }
    // The rest is added even when empty: 65,530 units of one-unit characters give two full pieces
    // and an empty third, and empty text gives one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::string Escape(std::string_view piece) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(piece.size() * 3);
    for (const char c : piece) {
        if (isUnreserved(c)) {
            out += c;
        } else {
            // char may be signed, so the byte is made unsigned before the shift to keep the table
            // index within 0 to 15; byte 0xC3 becomes %C3.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace uridata
