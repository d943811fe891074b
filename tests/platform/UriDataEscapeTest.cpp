/*
 * Checks the percent-escaping of text and the splitting into pieces that goes with it. Each case
 * is escaped through both entry points, which must agree, and then cut into pieces whose sizes and
 * joined text are compared with the input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRUtils.h"
#include "platform/UriDataEscape.h"

namespace {

std::string repeat(const std::string& part, size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) text += part;
    return text;
}

const std::string kGrin = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units

struct Escape {
    const char* name;
    std::string text;
    std::string expected;
    // Expected size of each piece in UTF-16 units, not bytes. Empty text still gives one piece, of
    // size 0.
    std::vector<size_t> pieceUnits;
    friend void PrintTo(const Escape& e, std::ostream* os) { *os << e.name; }
};

class EscapeDataString : public ::testing::TestWithParam<Escape> {};

TEST_P(EscapeDataString, EscapesPieceByPieceAsOnePass) {
    const Escape& c = GetParam();
    EXPECT_EQ(VQRUtils::EscapeDataString(c.text), c.expected);
    EXPECT_EQ(uridata::Escape(c.text), c.expected) << "the pieces join to the escape of the whole";
    std::vector<size_t> units;
    std::string joined;
    for (const std::string_view piece : uridata::Pieces(c.text)) {
        units.push_back(uridata::Utf16Units(piece));
        joined += piece;
    }
    EXPECT_EQ(units, c.pieceUnits);
    EXPECT_EQ(joined, c.text);
}

// A piece holds at most 32,765 units: 70,000 = 32,765 + 32,765 + 4,470, and a text of exactly
// 32,765 is followed by an empty piece. The 40,000 two-byte characters are 80,000 bytes but 40,000
// units, hence 32,765 + 7,235. In the last case 32,764 letters leave room for one unit while the
// next character needs two, so it moves on whole and the second piece has 2 + 1 = 3. Bytes that
// are not UTF-8 count one unit each.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeDataString,
    ::testing::Values(
        Escape{"Empty", "", "", {0}},
        Escape{"Unreserved", "AZaz09-._~", "AZaz09-._~", {10}},
        Escape{"Space", "a b", "a%20b", {3}},
        Escape{"Reserved", "!*'();:@&=+$,/?#[]%\"{}", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%23%5B%5D%25%22%7B%7D",
               {22}},
        Escape{"Multibyte", "\xC3\xA9\xE2\x82\xAC" + kGrin, "%C3%A9%E2%82%AC%F0%9F%98%80", {4}},
        Escape{"BytesThatAreNotUtf8", "\xFF\xC3", "%FF%C3", {2}},
        Escape{"SeventyThousandUnits", std::string(70'000, 'a'), std::string(70'000, 'a'), {32'765, 32'765, 4'470}},
        Escape{"ExactlyOnePiece", std::string(32'765, 'z'), std::string(32'765, 'z'), {32'765, 0}},
        Escape{"TwoByteCharactersAcrossPieces", repeat("\xC3\xA9", 40'000), repeat("%C3%A9", 40'000), {32'765, 7'235}},
        Escape{"CharacterAcrossTheCutMovesToTheNextPiece", std::string(32'764, 'a') + kGrin + "b",
               std::string(32'764, 'a') + "%F0%9F%98%80b", {32'764, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
