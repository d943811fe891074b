#include "core/VQRUtils.h"

#include <algorithm>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The allowed range of the second byte after a lead byte, which rules out overlong forms,
// surrogates and code points above U+10FFFF; {0, 0} when the byte cannot start a sequence.
struct SecondByteRange {
    unsigned char low = 0, high = 0;
};

SecondByteRange secondByteRange(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {0x80, 0xBF};
    if (lead == 0xE0) return {0xA0, 0xBF};
    if (lead == 0xED) return {0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {0x80, 0xBF};
    if (lead == 0xF0) return {0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {0x80, 0xBF};
    if (lead == 0xF4) return {0x80, 0x8F};
    return {};
}

std::size_t sequenceLength(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Bytes taken by the non-ASCII character at the front: a whole code point, or the longest
// malformed piece that could have begun one (at least one byte).
std::size_t nonAsciiLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const SecondByteRange range = secondByteRange(lead);
    if (range.high == 0 || text.size() < 2) return 1;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < range.low || second > range.high) return 1;
    const std::size_t length = std::min(sequenceLength(lead), text.size());
    std::size_t taken = 2;
    while (taken < length && isContinuation(static_cast<unsigned char>(text[taken]))) ++taken;
    return taken;
}

}  // namespace

std::vector<std::uint8_t> VQRUtils::Str2Byte(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        const std::size_t taken = byte < 0x80 ? 1 : nonAsciiLength(text);
        bytes.push_back(byte < 0x80 ? byte : '?');
        text.remove_prefix(taken);
    }
    return bytes;
}
