/*
 * Tests the shaping step alone: picking the contextual form of each letter and joining letters
 * into ligatures. It also checks the two tables behind that step, the ligature configuration with
 * its on and off flags and the map from base letters to presentation forms. Shaping does not
 * reorder, so the expected strings here stay in reading order.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/arabic/ArabicConfig.h"
#include "ui/arabic/ArabicLetters.h"
#include "ui/arabic/ArabicReshaper.h"

namespace {

struct ShapeCase {
    const char* name;
    std::u16string text;
    std::u16string shaped;
};

class Reshaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Reshaping, GivesContextualFormsAndTheEnabledLigatures) {
    EXPECT_EQ(ArabicReshaper::Reshape(GetParam().text), GetParam().shaped);
}

// In LamAlefAfterBeh the beh takes its initial form U+FE91, and lam and alef merge into one
// character. That character is the final form U+FEFC, since the beh joins into it; without the beh
// it is the isolated U+FEFB.
INSTANTIATE_TEST_SUITE_P(
    Letters, Reshaping,
    ::testing::Values(
        ShapeCase{"BehAlone", u"\u0628", u"\uFE8F"},
        ShapeCase{"BehInitialMedialFinal", u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        // Alef joins only to the letter before it, so the beh after it starts again.
        ShapeCase{"AlefBreaksTheJoin", u"\u0628\u0627\u0628", u"\uFE91\uFE8E\uFE8F"},
        ShapeCase{"VowelMarksAreTransparent", u"\u0628\u064E\u0628", u"\uFE91\u064E\uFE90"},
        ShapeCase{"LatinBreaksTheJoin", u"\u0628a\u0628", u"\uFE8Fa\uFE8F"},
        ShapeCase{"PersianGaf", u"\u06AF\u06AF", u"\uFB94\uFB93"},
        ShapeCase{"LamAlefAlone", u"\u0644\u0627", u"\uFEFB"},
        ShapeCase{"LamAlefAfterBeh", u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        ShapeCase{"LamAlefWithHamzaAbove", u"\u0644\u0623", u"\uFEF7"},
        ShapeCase{"LamAlefWithHamzaBelow", u"\u0644\u0625", u"\uFEF9"},
        ShapeCase{"LamAlefWithMadda", u"\u0644\u0622", u"\uFEF5"},
        ShapeCase{"Allah", u"\u0627\u0644\u0644\u0647", u"\uFDF2"},
        // Lam with meem has a ligature, but it is not enabled.
        ShapeCase{"DisabledLamMeem", u"\u0644\u0645", u"\uFEDF\uFEE2"},
        ShapeCase{"EmptyLine", u"", u""}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Rows are checked by position, so inserting or moving one breaks this test. The five enabled ones
// are the ligatures formed in the cases above: Allah and lam with alef in its four variants.
TEST(ArabicLigatures, TheTableHasItsRowsAndOnlyFiveAreFormed) {
    const auto& rows = ArabicConfig::LigaturesConf();
    ASSERT_EQ(rows.size(), 287u);
    EXPECT_EQ(rows[11].first, "RIAL SIGN");
    EXPECT_EQ(rows[3], (ArabicConfig::Row{"ARABIC LIGATURE ALLAH", true}));
    int enabled = 0;
    for (const auto& row : rows) enabled += row.second ? 1 : 0;
    EXPECT_EQ(enabled, 5);
    const auto& formed = ArabicLetters::Get().ligatures();
    ASSERT_EQ(formed.size(), 5u);
    EXPECT_EQ(formed[0].isolated, u'\uFDF2');
    for (const auto& ligature : formed) EXPECT_NE(ligature.isolated, u'\uFDF0') << "SALLA is never formed";
}

TEST(ArabicLetters, MapEveryBaseLetterOntoItsIsolatedForm) {
    const auto& mappings = ArabicLetters::Get().mappings();
    // Gives the first mapping found for a letter. A missing letter gives 0, which none of the
    // expected forms equals, so a gap in the table fails the test.
    auto isolated = [&](int from) {
        for (const auto& m : mappings) {
            if (m.from == from) return m.to;
        }
        return 0;
    };
    EXPECT_EQ(isolated(0x0621), 0xFE80);
    EXPECT_EQ(isolated(0x064A), 0xFEF1);
    EXPECT_EQ(isolated(0x067E), 0xFB56);  // peh
    EXPECT_EQ(isolated(0x0686), 0xFB7A);  // tcheh
    EXPECT_EQ(isolated(0x0698), 0xFB8A);  // jeh
    EXPECT_EQ(isolated(0x06AF), 0xFB92);  // gaf
}

}  // namespace
