/*
 * Runs one table of texts through the 32-bit and 64-bit parsers, each with a C string and with an
 * optional string. White space around the number and a single sign are accepted; other text, or a
 * value out of range, gives the caller's default.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/StringExt.h"

namespace {

struct ParseCase {
    const char* text;  // null: no string at all
    std::int64_t int32Result;
    std::int64_t int64Result;
};

// No text in the table stands for -99, so a fallback cannot be mistaken for a parsed number.
constexpr std::int32_t kDefault32 = -99;
constexpr std::int64_t kDefault64 = -99;

// The two result columns part at the 32-bit limits: 2147483648 is one too large for the first
// parser but fine for the second.
const ParseCase kCases[] = {
    {" 42 ", 42, 42},
    {"42", 42, 42},
    {"\t\n7\r\n", 7, 7},
    {"-7", -7, -7},
    {"+7", 7, 7},
    {"-0", 0, 0},
    {"007", 7, 7},
    {"", kDefault32, kDefault64},
    {"   ", kDefault32, kDefault64},
    {"4x", kDefault32, kDefault64},
    {"x4", kDefault32, kDefault64},
    {"4 2", kDefault32, kDefault64},
    {"4.0", kDefault32, kDefault64},
    {"+", kDefault32, kDefault64},
    {"-", kDefault32, kDefault64},
    {"+-7", kDefault32, kDefault64},
    {"-+7", kDefault32, kDefault64},
    {"++7", kDefault32, kDefault64},
    {"0x10", kDefault32, kDefault64},
    {"2147483647", 2147483647, 2147483647},
    {"-2147483648", -2147483648LL, -2147483648LL},
    {"2147483648", kDefault32, 2147483648LL},
    {"-2147483649", kDefault32, -2147483649LL},
    {"1099511627776", kDefault32, 1099511627776LL},
    {"9223372036854775807", kDefault32, std::numeric_limits<std::int64_t>::max()},
    {"9223372036854775808", kDefault32, kDefault64},
    {"99999999999999999999999", kDefault32, kDefault64},
    {nullptr, kDefault32, kDefault64},
};

TEST(StringExtTest, ParsesTolerantlyAndFallsBackToTheDefault) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.text ? std::string("\"") + c.text + "\"" : "null");
        // Null is mapped to an empty optional because a std::string must not be built from a null
        // pointer.
        const std::optional<std::string> text = c.text ? std::optional<std::string>(c.text) : std::nullopt;
        EXPECT_EQ(StringExt::ToInt32(c.text, kDefault32), c.int32Result);
        EXPECT_EQ(StringExt::ToInt32(text, kDefault32), c.int32Result);
        EXPECT_EQ(StringExt::ToInt64(c.text, kDefault64), c.int64Result);
        EXPECT_EQ(StringExt::ToInt64(text, kDefault64), c.int64Result);
    }
}

// A string may hold a zero byte that a C string would hide.
TEST(StringExtTest, AZeroByteInsideTheTextIsNotANumber) {
    // The literal is split because "\02" would be read as a single octal escape. The length 3
    // keeps the zero byte and the 2 after it.
    EXPECT_EQ(StringExt::ToInt32(std::optional<std::string>(std::string("4\0" "2", 3)), kDefault32), kDefault32);
}

}  // namespace
