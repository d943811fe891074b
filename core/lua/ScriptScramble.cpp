/*
 * Recognises scrambled scripts by their header and converts between the stored and the plain form.
 * Both directions share applyKey, because XOR with the same key byte undoes itself.
 */
#include "core/lua/ScriptScramble.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Changing the header or the key makes scripts that are already stored unreadable.
constexpr std::string_view kHeader = "VQRLUAX1";
constexpr std::array<std::uint8_t, 16> kKey = {0x5a, 0xc3, 0x17, 0x9e, 0x42, 0xb8, 0x6d, 0x01,
                                               0xf4, 0x2b, 0x90, 0x7c, 0x35, 0xe6, 0x88, 0x1d};

// The key starts over after 16 bytes: byte 15 uses kKey[15], byte 16 uses kKey[0] again.
std::vector<std::uint8_t> applyKey(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= kKey[i % kKey.size()];
    return out;
}

}  // namespace

bool ScriptScramble::IsScrambled(std::span<const std::uint8_t> bytes) {
    // The size test must come first, as std::equal would read past the end of a shorter input.
    return bytes.size() >= kHeader.size() && std::equal(kHeader.begin(), kHeader.end(), bytes.begin());
}

std::vector<std::uint8_t> ScriptScramble::Unscramble(std::span<const std::uint8_t> bytes) {
    if (!IsScrambled(bytes)) return {bytes.begin(), bytes.end()};
    return applyKey(bytes.subspan(kHeader.size()));
}

std::vector<std::uint8_t> ScriptScramble::Scramble(std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> stored(kHeader.begin(), kHeader.end());
    const std::vector<std::uint8_t> body = applyKey(plain);
    stored.insert(stored.end(), body.begin(), body.end());
    return stored;
}
