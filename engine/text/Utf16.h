#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 at the script boundary, UTF-16 where text indices count UTF-16 units. Malformed input
// becomes U+FFFD, one per bad byte.
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Into `out`, reusing its storage.
void Utf16ToUtf8(std::u16string_view utf16, std::string& out);
// The code point at index i (joining a surrogate pair); U+FFFD for an unpaired half.
char32_t CodePointAt(std::u16string_view text, size_t i);
// The first code point of a UTF-8 string and its length in bytes (0 for empty input).
char32_t FirstCodePoint(std::string_view utf8, size_t* length = nullptr);

}  // namespace engine
