/*
 * Feeds short strings to ArabicFixer::Fix and compares the result with the expected glyphs in
 * display order, leftmost first. The table varies the text and two switches, and a separate test
 * pins what the shorter calls default to.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/arabic/ArabicFixer.h"

namespace {

struct FixCase {
    const char* name;
    const char* text;
    bool showTashkeel, useHinduNumbers;
    const char* fixed;
};

class Fixer : public ::testing::TestWithParam<FixCase> {};

TEST_P(Fixer, ShapesAndReordersArabicLinesOnly) {
    const FixCase& c = GetParam();
    EXPECT_EQ(ArabicFixer::Fix(c.text, c.showTashkeel, c.useHinduNumbers, false), c.fixed);
}

// The line is the unit of work: in WindowsLineEnds the second line has no Arabic letter and keeps
// its order, while "\r\n" comes out as a plain "\n".
INSTANTIATE_TEST_SUITE_P(
    Lines, Fixer,
    ::testing::Values(
        // beh beh: initial then final, shown right to left.
        FixCase{"ShapedAndReversed", "\u0628\u0628", false, false, "\uFE90\uFE91"},
        FixCase{"LatinKeepsItsOrder", "\u0628 ab", false, false, "ab \uFE8F"},
        FixCase{"HinduDigits", "\u0628 12", false, true, "\u0661\u0662 \uFE8F"},
        FixCase{"VowelMarksHidden", "\u0628\u064E\u0628", false, false, "\uFE90\uFE91"},
        FixCase{"VowelMarksShown", "\u0628\u064E\u0628", true, false, "\uFE90\u064E\uFE91"},
        FixCase{"LatinLineUntouched", "abc 12", false, true, "abc 12"},
        FixCase{"WindowsLineEnds", "\u0628\r\nab", false, false, "\uFE8F\nab"}),
    [](const ::testing::TestParamInfo<FixCase>& info) { return std::string(info.param.name); });

// The fatha is dropped, 3 becomes U+0663, and the beh, left alone, takes its isolated form at the
// right.
TEST(Fixer, TheShortFormsHideMarksAndUseHinduDigits) {
    EXPECT_EQ(ArabicFixer::Fix("\u0628\u064E 3"), "\u0663 \uFE8F");
    EXPECT_EQ(ArabicFixer::Fix("\u0628\u064E 3", true), ArabicFixer::Fix("\u0628\u064E 3"));
}

}  // namespace
