/*
 * Checks how UTF-8 text becomes seven-bit bytes: ASCII passes unchanged, a well-formed longer
 * character becomes one question mark, and malformed input gives one for each rejected piece.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/VQRUtils.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    std::string bytes;
    // Prints the case name, since the raw text may hold zero bytes or invalid UTF-8.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class Str2ByteTest : public ::testing::TestWithParam<Case> {};

TEST_P(Str2ByteTest, GivesSevenBitBytes) {
    const std::vector<std::uint8_t> bytes = VQRUtils::Str2Byte(GetParam().text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), GetParam().bytes);
}

// The explicit length keeps the bytes after a zero. A cut-off but valid start such as e6 97 is one
// piece, while ed a0 80 gives three marks because a0 cannot follow ed.
INSTANTIATE_TEST_SUITE_P(
    Texts, Str2ByteTest,
    ::testing::Values(Case{"Empty", "", ""}, Case{"Ascii", "Hello, 7F\x7f", "Hello, 7F\x7f"},
                      Case{"EmbeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)},
                      Case{"TwoByteCharacter", "caf\xc3\xa9!", "caf?!"},
                      Case{"ThreeByteCharacters", "\xe6\x97\xa5\xe6\x9c\xac", "??"},
                      Case{"FourByteCharacterIsOne", "a\xf0\x9f\x98\x80z", "a?z"},
                      Case{"LoneContinuationByte", "a\x80z", "a?z"},
                      Case{"TruncatedSequence", "\xe6\x97z", "?z"},
                      Case{"TruncatedAtEnd", "a\xf0\x9f", "a?"},
                      Case{"OverlongForm", "\xc0\xaf", "??"},
                      Case{"Surrogate", "\xed\xa0\x80", "???"},
                      Case{"BeyondUnicode", "\xf4\x90\x80\x80", "????"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
