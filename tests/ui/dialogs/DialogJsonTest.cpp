/*
 * Checks that reading a server notice copes with values of an unexpected kind. Parse gives either
 * an object or null, and Text and Int read a member from both, falling back to empty text and 0.
 * Each row of the table is parsed once and read both ways.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "ui/dialogs/DialogJson.h"

namespace {

// Int stops at these limits when a value lies beyond them, instead of wrapping round.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One member "v" of a server notice, read as text and as a whole number.
struct ValueCase {
    const char* name;
    const char* json;
    const char* text;
    int number;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class DialogJsonValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DialogJsonValue, ReadsAsTextAndAsAWholeNumberWithoutThrowing) {
    const ValueCase& c = GetParam();
    const auto info = dialogjson::Parse(c.json);
    EXPECT_EQ(dialogjson::Text(info, "v"), c.text);
    EXPECT_EQ(dialogjson::Int(info, "v"), c.number);
}

// Numbers and flags read as text in their JSON spelling; objects, lists and null read as empty.
// Int accepts whole numbers and text that spells one, but does not round: 2.5 gives 0. The value
// 18446744073709551615 is 2^64 - 1, which a plain cast to a signed type would turn into -1, so it
// needs a check of its own to end at kMax.
INSTANTIATE_TEST_SUITE_P(
    ServerValues, DialogJsonValue,
    ::testing::Values(ValueCase{"String", R"({"v": "hello"})", "hello", 0},
                      ValueCase{"NumberWrittenAsText", R"({"v": "42"})", "42", 42},
                      ValueCase{"Number", R"({"v": 1234})", "1234", 1234},
                      ValueCase{"Negative", R"({"v": -7})", "-7", -7},
                      ValueCase{"Flag", R"({"v": true})", "true", 0},
                      ValueCase{"Fraction", R"({"v": 2.5})", "2.5", 0},
                      ValueCase{"AboveTheIntRange", R"({"v": 10000000000})", "10000000000", kMax},
                      ValueCase{"BelowTheIntRange", R"({"v": -10000000000})", "-10000000000", kMin},
                      ValueCase{"AboveTheSignedRange", R"({"v": 18446744073709551615})", "18446744073709551615", kMax},
                      ValueCase{"Object", R"({"v": {"a": 1}})", "", 0},
                      ValueCase{"List", R"({"v": [1, 2]})", "", 0},
                      ValueCase{"Null", R"({"v": null})", "", 0},
                      ValueCase{"Missing", R"({"w": 1})", "", 0},
                      ValueCase{"NoticeIsAList", R"([{"v": 1}])", "", 0},
                      ValueCase{"NoticeIsNotJson", R"({"v": 1)", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Valid JSON of another kind and text that cannot be parsed both end as null, so a caller has one
// case to test for.
TEST(DialogJson, OnlyAnObjectIsANotice) {
    EXPECT_TRUE(dialogjson::Parse(R"({"v": 1})").is_object());
    EXPECT_TRUE(dialogjson::Parse("[1]").is_null());
    EXPECT_TRUE(dialogjson::Parse("7").is_null());
    EXPECT_TRUE(dialogjson::Parse("").is_null());
}

}  // namespace
